// The ticks of a plot's axis: round steps, labels that fit, and the unit they are
// written in.
import { grouped } from './numbers.mjs';

// The round step after `step` among 1, 2, 5, 10, 20, 50...
export function next_step(step) {
  let power = 1;
  while (power * 10 <= step) {
    power *= 10;
  }
  return step / power === 1 ? 2 * power : step / power === 2 ? 5 * power : 10 * power;
}

// The unit that tick labels are written in: thousands or millions for large round
// values, so that "2,000" on an axis titled "in millions" stands for 2,000,000,000.
export function unit_of(ticks, step) {
  const largest = Math.max(...ticks.map(Math.abs));
  if (largest >= 1e7 && step % 1e6 === 0) {
    return { size: 1e6, words: ', in millions' };
  }
  if (largest >= 1e4 && step % 1e3 === 0) {
    return { size: 1e3, words: ', in thousands' };
  }
  return { size: 1, words: '' };
}

// An axis over the whole numbers from `min` to `max`, `pixels` long: ticks at the
// multiples of the smallest round step whose labels fit, `room(labels)` being the
// pixels that the labels need from one tick to the next, and no closer than
// `least_room` pixels. An axis never gives up its last two ticks for a wider step that
// leaves it fewer: they are its scale, however close their labels.
export function make_axis(min, max, pixels, room, least_room) {
  const length = Math.max(1, pixels);
  let step = 1;
  while (step * length < (max - min) * least_room) {
    step = next_step(step);
  }
  let axis = null;
  for (;;) {
    const ticks = [];
    // Adding 0 turns -0 into 0.
    for (let tick = Math.ceil(min / step) * step + 0; tick <= max; tick += step) {
      ticks.push(tick);
    }
    if (axis !== null && ticks.length < Math.min(2, axis.ticks.length)) {
      return axis;
    }
    const unit = unit_of(ticks, step);
    axis = { min, max, step, ticks, unit, labels: ticks.map((tick) => grouped(tick / unit.size)) };
    const spacing = max === min ? Infinity : (step / (max - min)) * length;
    if (ticks.length <= 2 || room(axis.labels) <= spacing) {
      return axis;
    }
    step = next_step(step);
  }
}
