// What the draws show: where they first repeat, what the page says of them, and the
// lines on which each state against the next lies.
import { grouped } from './numbers.mjs';
import { exact_sum } from './steps.mjs';

// The first draw whose state was seen before, as { draw, earlier }, where earlier is 0
// for the seed; null when no state repeats. State 0 is the seed, state i draw i.
// Each state has one successor, so once a state repeats the states run in a cycle:
// if any repeats, the last state is on it, and the nearest earlier state equal to
// the last lies one period back. The first repeat is then the first state that
// equals the state one period later.
export function first_repeat(seed, draws) {
  const count = draws.length;
  const state = (index) => (index === 0 ? seed : draws[index - 1]);
  const last = draws[count - 1];
  let period = 0;
  for (let index = count - 2; index >= 0; --index) {
    if (draws[index] === last) {
      period = count - 1 - index;
      break;
    }
  }
  if (period === 0 && seed === last) {
    period = count;
  }
  if (period === 0) {
    return null;
  }
  let earlier = 0;
  while (state(earlier) !== state(earlier + period)) {
    ++earlier;
  }
  return { draw: earlier + period, earlier };
}

export function describe_repeat(repeat, count) {
  if (repeat === null) {
    return count === 1 ? 'One draw cannot repeat.' : `No state repeats: the ${grouped(count)} draws hold no cycle.`;
  }
  const period = repeat.draw - repeat.earlier;
  if (repeat.earlier === 0) {
    return `Draw ${repeat.draw} gives the seed again: the draws repeat every ${period}.`;
  }
  return `Draw ${repeat.draw} gives draw ${repeat.earlier}'s value again: from draw ${repeat.earlier} on, the draws repeat every ${period}.`;
}

export function describe_count(values, listed) {
  const count = grouped(values.count);
  const drawn = `Drew ${count} ${values.count === 1 ? 'number' : 'numbers'} from the seed ${values.seed} under the modulus ${values.modulus}`;
  return values.count > listed ? `${drawn}; the first ${grouped(listed)} are listed.` : `${drawn}.`;
}

// The least and greatest of values[from...count - 1]; for the draw numbers (values
// null), from + 1 and count.
export function extent(values, from, count) {
  if (values === null) {
    return [from + 1, count];
  }
  let [least, greatest] = [Infinity, -Infinity];
  for (let index = from; index < count; ++index) {
    const value = values[index];
    if (value < least) {
      least = value;
    }
    if (value > greatest) {
      greatest = value;
    }
  }
  return [least, greatest];
}

// The states the lattice plot shows: every state but the last, each against the next,
// and whether the seed is left out. It is when it lies so far outside the range of
// the draws that it would squash them into less than half of the plot.
export function lattice_of(seed, draws) {
  const states = new Int32Array(draws.length);
  states[0] = seed;
  states.set(draws.subarray(0, draws.length - 1), 1);
  const [least, greatest] = extent(draws, 0, draws.length);
  const with_seed = Math.max(greatest, seed) - Math.min(least, seed);
  return { states, seed_apart: greatest > least && with_seed > 2 * (greatest - least) };
}

// The lines that the points (states[i], draws[i]) from i = `from` on lie on, when
// there are at most `most` of them, else null. A draw is 71 × state + 19 less whole
// multiples of 2^32 and of the modulus, so each point lies on a line of slope 71,
// next = 71 × state + 19 - offset; the offsets, in increasing order, name the lines.
export function lattice_lines(states, draws, from, most) {
  const offsets = new Set();
  for (let index = from; index < draws.length; ++index) {
    offsets.add(exact_sum(states[index]) - draws[index]);
    if (offsets.size > most) {
      return null;
    }
  }
  return [...offsets].sort((a, b) => a - b);
}
