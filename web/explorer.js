// The explorer: reads the seed, the modulus and the number of draws from the form or
// the address, draws them with the generator compiled to WebAssembly, and shows the
// draws, where they repeat, two plots of them and the first draws step by step.

const int32_range = { min: -2147483648, max: 2147483647 };
const fields = {
  seed: { ...int32_range, name: 'seed', initial: '122' },
  modulus: { ...int32_range, name: 'modulus', initial: '256' },
  count: { min: 1, max: 1000000, name: 'number of draws', initial: '128' },
};
// No number needs more characters than this, however it is written; a longer text is
// refused, so that no address grows without bound.
const longest_text = 20;
const listed_draws = 1000;
const stepped_draws = 10;
const colours = { points: '#0072b2', repeat: '#d55e00', axes: '#555', text: '#1a1a1a' };

const element = (id) => document.getElementById(id);
const form = element('inputs');
const inputs = Object.fromEntries(Object.keys(fields).map((key) => [key, element(key)]));
const errors = Object.fromEntries(Object.keys(fields).map((key) => [key, element(`${key}-error`)]));
const results = element('results');
const summary = element('summary');
const cycle = element('cycle');
const sequence_plot = element('sequence-plot');
const lattice_plot = element('lattice-plot');
const steps = element('steps');
const list = element('draws');

// 1234567 as "1,234,567": counts and ranges are written so throughout.
const grouped = (value) => value.toLocaleString('en');
const range_text = (field) => `${grouped(field.min)} to ${grouped(field.max)}`;

// The value of `text` when it is a decimal integer within the field's range, else null.
// Only optional surrounding blanks, a sign and the digits 0-9 are accepted, so that
// "1e3", "0x10" and "1.5" are refused rather than read as numbers; leading zeros are
// read, as in "007".
function parse(text, field) {
  const trimmed = text.trim();
  if (text.length > longest_text || !/^[+-]?[0-9]+$/.test(trimmed)) {
    return null;
  }
  const value = Number(trimmed);
  // Adding 0 turns "-0" into 0.
  return value >= field.min && value <= field.max ? value + 0 : null;
}

function message(text, field) {
  const range = `a whole number from ${range_text(field)}`;
  return text.trim() === '' ? `Enter the ${field.name}: ${range}.` : `The ${field.name} must be ${range}.`;
}

// Seeds the generator and draws `count` numbers in one call into WebAssembly memory.
function draw(module, seed, modulus, count) {
  const bytes = count * Int32Array.BYTES_PER_ELEMENT;
  const address = module._malloc(bytes);
  if (address === 0) {
    throw new Error(`no memory for ${count} draws`);
  }
  try {
    module._explorer_draw(seed, modulus, address, count);
    const first = address / Int32Array.BYTES_PER_ELEMENT;
    return module.HEAP32.slice(first, first + count);
  } finally {
    module._free(address);
  }
}

// The first draw whose state was seen before, as { draw, earlier }, where earlier is 0
// for the seed; null when no state repeats. State 0 is the seed, state i draw i.
// Each state has one successor, so once a state repeats the states run in a cycle:
// if any repeats, the last state is on it, and the nearest earlier state equal to
// the last lies one period back. The first repeat is then the first state that
// equals the state one period later.
function first_repeat(seed, draws) {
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

function describe_repeat(repeat, count) {
  if (repeat === null) {
    return count === 1
      ? 'One draw cannot repeat.'
      : `No state repeats: the ${grouped(count)} draws hold no cycle.`;
  }
  const period = repeat.draw - repeat.earlier;
  if (repeat.earlier === 0) {
    return `Draw ${repeat.draw} gives the seed again: the draws repeat every ${period}.`;
  }
  return `Draw ${repeat.draw} gives draw ${repeat.earlier}'s value again: from draw ${repeat.earlier} on, the draws repeat every ${period}.`;
}

function describe_count(values) {
  const count = grouped(values.count);
  const drawn = `Drew ${count} ${values.count === 1 ? 'number' : 'numbers'} from the seed ${values.seed} under the modulus ${values.modulus}`;
  return values.count > listed_draws ? `${drawn}; the first ${grouped(listed_draws)} are listed.` : `${drawn}.`;
}

// Lists the first draws, each after its number. The items already listed are given
// their new value, which spares the browser making their boxes again; the numbers
// are text of their own rather than list markers, which take the browser far longer
// to lay out.
function list_draws(draws) {
  const shown = Math.min(draws.length, listed_draws);
  const items = list.children;
  while (items.length > shown) {
    list.lastElementChild.remove();
  }
  for (let index = 0; index < items.length; ++index) {
    // String() writes negatives with an ASCII hyphen-minus.
    items[index].lastChild.data = String(draws[index]);
  }
  const added = document.createDocumentFragment();
  for (let index = items.length; index < shown; ++index) {
    const item = document.createElement('li');
    const number = document.createElement('span');
    number.textContent = `${index + 1}. `;
    item.append(number, String(draws[index]));
    added.append(item);
  }
  list.append(added);
}

// A table cell holding `text`, and `note` on a line of its own below it.
function cell(text, note) {
  const data = document.createElement('td');
  data.textContent = text;
  if (note) {
    const small = document.createElement('small');
    small.textContent = note;
    data.append(small);
  }
  return data;
}

// Taking `count` times `size` away, as "− 33 × 256", or, for a negative count,
// adding it, as "+ 1 × 256".
function taken_away(count, size) {
  return count < 0 ? `+ ${-count} × ${size}` : `− ${count} × ${size}`;
}

// The table of the first draws. The wrapped sum is the library's own: a draw under
// the modulus 0 from the same state. Only the exact sum is computed here, where a
// double holds it exactly (|71 × state + 19| < 2^53).
function list_steps(module, values, draws) {
  const rows = document.createDocumentFragment();
  const shown = Math.min(values.count, stepped_draws);
  const modulus = Math.abs(values.modulus);
  let state = values.seed;
  for (let index = 0; index < shown; ++index) {
    const exact = 71 * state + 19;
    const wrapped = module._explorer_next(state, 0);
    const next = draws[index];
    const row = document.createElement('tr');
    const number = document.createElement('th');
    number.scope = 'row';
    number.textContent = String(index + 1);
    const wraps = (exact - wrapped) / 2 ** 32;
    let remainder;
    if (values.modulus === 0) {
      remainder = cell('none', 'the modulus 0 keeps the sum');
    } else if (values.modulus === -1) {
      remainder = cell('0', 'every remainder by -1 is 0');
    } else {
      remainder = cell(`${wrapped} ${taken_away((wrapped - next) / modulus, modulus)}`);
    }
    row.append(
      number,
      cell(String(state)),
      cell(String(exact)),
      wraps === 0 ? cell('no wrap') : cell(String(wrapped), `wrapped: ${exact} ${taken_away(wraps, '2³²')}`),
      remainder,
      cell(String(next)),
    );
    rows.append(row);
    state = next;
  }
  steps.tBodies[0].replaceChildren(rows);
  element('steps-caption').textContent = shown === 1 ? 'The first draw' : `The first ${shown} draws`;
  element('remainder-heading').textContent = `Remainder by ${values.modulus}`;
}

// The round step after `step` among 1, 2, 5, 10, 20, 50...
function next_step(step) {
  let power = 1;
  while (power * 10 <= step) {
    power *= 10;
  }
  return step / power === 1 ? 2 * power : step / power === 2 ? 5 * power : 10 * power;
}

// The unit that tick labels are written in: thousands or millions for large round
// values, so that "2,000" on an axis titled "in millions" stands for 2,000,000,000.
function unit_of(ticks, step) {
  const largest = Math.max(...ticks.map(Math.abs));
  if (largest >= 1e7 && step % 1e6 === 0) {
    return { size: 1e6, words: ', in millions' };
  }
  if (largest >= 1e4 && step % 1e3 === 0) {
    return { size: 1e3, words: ', in thousands' };
  }
  return { size: 1, words: '' };
}

// An axis over the whole numbers from `min` to `max`, `pixels` long: ticks at
// the multiples of the smallest round step whose labels fit, `room(labels)` being the
// pixels that the labels need from one tick to the next.
function make_axis(min, max, pixels, room) {
  const length = Math.max(1, pixels);
  // No label takes less than 16 pixels.
  let step = 1;
  while (step * length < (max - min) * 16) {
    step = next_step(step);
  }
  let axis = null;
  for (;;) {
    const ticks = [];
    // Adding 0 turns -0 into 0.
    for (let tick = Math.ceil(min / step) * step + 0; tick <= max; tick += step) {
      ticks.push(tick);
    }
    if (ticks.length === 0 && axis !== null) {
      return axis;
    }
    const unit = unit_of(ticks, step);
    axis = { min, max, ticks, unit, labels: ticks.map((tick) => grouped(tick / unit.size)) };
    const spacing = max === min ? Infinity : (step / (max - min)) * length;
    if (ticks.length <= 2 || room(axis.labels) <= spacing) {
      return axis;
    }
    step = next_step(step);
  }
}

// The least and greatest of values[from...count - 1]; for the draw numbers (values
// null), from + 1 and count.
function extent(values, from, count) {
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

// Sets the pixel of each point (index + 1, y[index]) from `from` on to `colour`, at
// the column x_start + (index + 1) * x_scale and the row y_start - y[index] * y_scale,
// each truncated. The hot loop of a plot: kept alone and always given the same
// types, so that the engine compiles it well.
function paint_numbered(words, width, y, from, colour, x_start, x_scale, y_start, y_scale) {
  for (let index = from; index < y.length; ++index) {
    words[((y_start - y[index] * y_scale) | 0) * width + ((x_start + (index + 1) * x_scale) | 0)] = colour;
  }
}

// The same for each point (x[index], y[index]).
function paint_pairs(words, width, x, y, from, colour, x_start, x_scale, y_start, y_scale) {
  for (let index = from; index < y.length; ++index) {
    words[((y_start - y[index] * y_scale) | 0) * width + ((x_start + x[index] * x_scale) | 0)] = colour;
  }
}

// A scatter plot on `canvas` of the points (x[i], y[i]) for i from `from` on, where
// x null stands for x[i] = i + 1. Each axis has round ticks, labelled, and a title in
// words; with `same_range`, both axes span the same values. `mark`, when given, is
// the index of a point ringed and crossed by a dashed line, named `mark_label` above
// the plot. No text is drawn where points can be.
function scatter(canvas, { x, y, from = 0, x_title, y_title, same_range = false, mark, mark_label }) {
  const scale = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * scale));
  const height = Math.max(1, Math.round(canvas.clientHeight * scale));
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const font_size = 12 * scale;
  context.font = `${font_size}px system-ui, sans-serif`;
  const text_width = (labels) => Math.max(0, ...labels.map((label) => context.measureText(label).width));

  const count = y.length;
  let [x_min, x_max] = extent(x, from, count);
  let [y_min, y_max] = extent(y, from, count);
  if (same_range) {
    [x_min, x_max] = [Math.min(x_min, y_min), Math.max(x_max, y_max)];
    [y_min, y_max] = [x_min, x_max];
  }

  // Around the points: the axes half a line away, their ticks, labels and titles;
  // above them, a line for the mark's name.
  const gap = 0.5 * font_size;
  const tick_length = 0.4 * font_size;
  const line = 1.4 * font_size;
  const top = Math.ceil(mark === undefined ? gap : line + gap);
  const bottom = Math.floor(height - (gap + tick_length + 2 * line));
  const y_axis = make_axis(y_min, y_max, bottom - top, () => 2 * font_size);
  const left = Math.ceil(line + text_width(y_axis.labels) + tick_length + 2 * gap);
  const x_axis_room = width - left - line;
  const x_axis = make_axis(x_min, x_max, x_axis_room, (labels) => text_width(labels) + 2 * font_size);
  const right = Math.floor(width - Math.max(gap, text_width(x_axis.labels.slice(-1)) / 2 + 2));
  const to_x = (value) => (x_max === x_min ? (left + right) / 2 : left + ((value - x_min) / (x_max - x_min)) * (right - left));
  const to_y = (value) => (y_max === y_min ? (top + bottom) / 2 : bottom - ((value - y_min) / (y_max - y_min)) * (bottom - top));

  // The points go straight into white pixels, a million of them in milliseconds.
  // The axes and the labels are drawn around them.
  const points = count - from;
  const size = Math.max(1, Math.round((points <= 2000 ? 4 : points <= 100000 ? 2 : 1) * scale));
  const pixels = context.createImageData(width, height);
  const words = new Uint32Array(pixels.data.buffer);
  words.fill(0xffffffff);
  const [red, green, blue] = [1, 3, 5].map((start) => parseInt(colours.points.slice(start, start + 2), 16));
  // The canvas's bytes are red, green, blue, alpha: in a little-endian word, alpha
  // is the high byte.
  const colour = ((255 << 24) | (blue << 16) | (green << 8) | red) >>> 0;
  const x_scale = x_max === x_min ? 0 : (right - left) / (x_max - x_min);
  const y_scale = y_max === y_min ? 0 : (bottom - top) / (y_max - y_min);
  const x_offset = x_max === x_min ? (left + right) / 2 : left - x_min * x_scale;
  const y_offset = y_max === y_min ? (top + bottom) / 2 : bottom + y_min * y_scale;
  const half = (size - 1) / 2;
  // Adding 0.5 and truncating rounds, since every place is positive.
  const [x_start, y_start] = [x_offset - half + 0.5, y_offset - half + 0.5];
  if (size === 1 && x === null) {
    paint_numbered(words, width, y, from, colour, x_start, x_scale, y_start, y_scale);
  } else if (size === 1) {
    paint_pairs(words, width, x, y, from, colour, x_start, x_scale, y_start, y_scale);
  } else {
    for (let index = from; index < count; ++index) {
      const column = (x_start + (x === null ? index + 1 : x[index]) * x_scale) | 0;
      const offset = ((y_start - y[index] * y_scale) | 0) * width + column;
      for (let line = 0; line < size; ++line) {
        words.fill(colour, offset + line * width, offset + line * width + size);
      }
    }
  }
  context.putImageData(pixels, 0, 0);

  const axis_x = left - gap - half;
  const axis_y = bottom + gap + half;
  context.strokeStyle = colours.axes;
  context.lineWidth = scale;
  context.beginPath();
  context.moveTo(axis_x, top - half);
  context.lineTo(axis_x, axis_y);
  context.lineTo(right + half, axis_y);
  for (const tick of y_axis.ticks) {
    context.moveTo(axis_x, to_y(tick));
    context.lineTo(axis_x - tick_length, to_y(tick));
  }
  for (const tick of x_axis.ticks) {
    context.moveTo(to_x(tick), axis_y);
    context.lineTo(to_x(tick), axis_y + tick_length);
  }
  context.stroke();

  context.fillStyle = colours.text;
  context.textAlign = 'right';
  context.textBaseline = 'middle';
  y_axis.ticks.forEach((tick, index) => context.fillText(y_axis.labels[index], axis_x - tick_length - gap / 2, to_y(tick)));
  context.textAlign = 'center';
  context.textBaseline = 'top';
  x_axis.ticks.forEach((tick, index) => context.fillText(x_axis.labels[index], to_x(tick), axis_y + tick_length + gap / 2));
  context.textBaseline = 'bottom';
  context.fillText(`${x_title}${x_axis.unit.words}`, (left + right) / 2, height - gap / 2);
  context.save();
  context.translate(gap / 2, (top + bottom) / 2);
  context.rotate(-Math.PI / 2);
  context.textBaseline = 'top';
  context.fillText(`${y_title}${y_axis.unit.words}`, 0, 0);
  context.restore();

  if (mark !== undefined) {
    const [mark_x, mark_y] = [to_x(x === null ? mark + 1 : x[mark]), to_y(y[mark])];
    context.textBaseline = 'bottom';
    context.textAlign = mark_x > (left + right) / 2 ? 'right' : 'left';
    context.fillText(mark_label, mark_x, top - gap);
    context.strokeStyle = colours.repeat;
    context.lineWidth = 2 * scale;
    context.setLineDash([5 * scale, 4 * scale]);
    context.beginPath();
    context.moveTo(mark_x, top - gap);
    context.lineTo(mark_x, bottom + half);
    context.stroke();
    context.setLineDash([]);
    context.beginPath();
    context.arc(mark_x, mark_y, 6 * scale, 0, 2 * Math.PI);
    context.stroke();
  }
}

let shown = null;

// The states the lattice plot shows: every state but the last, each against the next,
// and whether the seed is left out. It is when it lies so far outside the range of
// the draws that it would squash them into less than half of the plot.
function lattice_of(seed, draws) {
  const states = new Int32Array(draws.length);
  states[0] = seed;
  states.set(draws.subarray(0, draws.length - 1), 1);
  const [least, greatest] = extent(draws, 0, draws.length);
  const with_seed = Math.max(greatest, seed) - Math.min(least, seed);
  return { states, seed_apart: greatest > least && with_seed > 2 * (greatest - least) };
}

function caption_plots({ values, draws, repeat, lattice }) {
  const sequence = element('sequence-caption');
  sequence.replaceChildren("Each draw's value against its number.");
  if (repeat !== null) {
    const key = document.createElement('span');
    key.className = 'key key-repeat';
    key.textContent = 'A ring and a dashed line';
    sequence.append(' ', key, ` mark draw ${repeat.draw}, the first to repeat an earlier state.`);
  }
  const pairs = lattice.seed_apart
    ? ['draw 1 against draw 2', 'draw 2 against draw 3']
    : ['the seed against draw 1', 'draw 1 against draw 2'];
  const points = lattice.seed_apart ? values.count - 1 : values.count;
  let text = points === 1
    ? `${pairs[0][0].toUpperCase()}${pairs[0].slice(1)}.`
    : `Each ${lattice.seed_apart ? 'draw' : 'state'} against the next: ${pairs[0]}, ${pairs[1]}${points > 2 ? ', and so on' : ''}.`;
  if (lattice.seed_apart) {
    text += ` The seed, ${values.seed}, lies far outside the range of the draws, so it is left out rather than squash them into a corner; its point would be (${values.seed}, ${draws[0]}).`;
  }
  element('lattice-caption').textContent = text;
  sequence_plot.setAttribute('aria-label', `Plot of the ${grouped(values.count)} draws against their number. ${cycle.textContent}`);
  lattice_plot.setAttribute('aria-label', lattice.seed_apart
    ? `Plot of each of the ${grouped(points)} draws but the last against the next; the seed is left out.`
    : `Plot of each of the ${grouped(points)} states against the next.`);
}

function draw_plots() {
  if (shown === null) {
    return;
  }
  const { draws, repeat, lattice } = shown;
  scatter(sequence_plot, {
    x: null,
    y: draws,
    x_title: 'draw number',
    y_title: 'value',
    mark: repeat === null ? undefined : repeat.draw - 1,
    mark_label: repeat === null ? '' : `draw ${repeat.draw}`,
  });
  scatter(lattice_plot, {
    x: lattice.states,
    y: draws,
    from: lattice.seed_apart ? 1 : 0,
    x_title: 'state',
    y_title: 'next state',
    same_range: true,
  });
}

// Clears every result away and hides them, for the eye and for screen readers.
function hide_results() {
  shown = null;
  results.hidden = true;
  summary.textContent = '';
  cycle.textContent = '';
  list.replaceChildren();
  steps.tBodies[0].replaceChildren();
}

function show(module, values) {
  const draws = draw(module, values.seed, values.modulus, values.count);
  const repeat = first_repeat(values.seed, draws);
  shown = { values, draws, repeat, lattice: lattice_of(values.seed, draws) };
  summary.textContent = describe_count(values);
  cycle.textContent = describe_repeat(repeat, values.count);
  caption_plots(shown);
  list_steps(module, values, draws);
  list_draws(draws);
  results.hidden = false;
  draw_plots();
}

// The values of `texts`, the three inputs as text, or null when a field holds no
// allowed value; each field shows its message, or none.
function check(texts) {
  const values = {};
  for (const [key, field] of Object.entries(fields)) {
    values[key] = parse(texts[key], field);
    const bad = values[key] === null;
    errors[key].textContent = bad ? message(texts[key], field) : '';
    inputs[key].setAttribute('aria-invalid', String(bad));
  }
  return Object.values(values).includes(null) ? null : values;
}

// The address's query for `values`, each written as a plain decimal: "007" as "7".
const query_of = (values) => `?${new URLSearchParams(Object.keys(fields).map((key) => [key, String(values[key])]))}`;

// The inputs that the address holds; a field it leaves out takes its initial value.
function texts_of_address() {
  const parameters = new URLSearchParams(window.location.search);
  return Object.fromEntries(
    Object.entries(fields).map(([key, field]) => [key, parameters.get(key) ?? field.initial]),
  );
}

function fill_inputs(texts) {
  for (const key of Object.keys(fields)) {
    inputs[key].value = String(texts[key]);
  }
}

const demo_lines = [];
const module = await globalThis.createExplorerModule({
  print: (line) => demo_lines.push(line),
  printErr: (line) => console.error(line),
});

// A request waits for the next frame, and a newer one takes its place, so that quick
// presses never queue draws.
let waiting = null;
let frame = 0;
function request(values) {
  waiting = values;
  if (frame === 0) {
    frame = window.requestAnimationFrame(() => {
      frame = 0;
      const next = waiting;
      waiting = null;
      show(module, next);
    });
  }
}
function refuse() {
  waiting = null;
  if (frame !== 0) {
    window.cancelAnimationFrame(frame);
    frame = 0;
  }
  hide_results();
}

// Shows what the address asks for; `now` shows it at once, else at the next frame.
function show_address(now) {
  const texts = texts_of_address();
  fill_inputs(texts);
  const values = check(texts);
  if (values === null) {
    refuse();
    return;
  }
  fill_inputs(values);
  if (window.location.search !== '' && window.location.search !== query_of(values)) {
    window.history.replaceState(null, '', query_of(values));
  }
  if (now) {
    show(module, values);
  } else {
    request(values);
  }
}

for (const [key, field] of Object.entries(fields)) {
  element(`${key}-range`).textContent = range_text(field);
}
element('explorer').hidden = false;
show_address(true);
element('demo').textContent = `${demo_lines.join('\n')}\n`;

form.addEventListener('submit', (event) => {
  event.preventDefault();
  const values = check(Object.fromEntries(Object.keys(fields).map((key) => [key, inputs[key].value])));
  if (values === null) {
    refuse();
    inputs[Object.keys(fields).find((key) => errors[key].textContent !== '')].focus();
    return;
  }
  fill_inputs(values);
  if (query_of(values) !== window.location.search) {
    window.history.pushState(null, '', query_of(values));
  }
  request(values);
});

window.addEventListener('popstate', () => show_address(false));

let resize_pending = false;
window.addEventListener('resize', () => {
  if (!resize_pending) {
    resize_pending = true;
    window.requestAnimationFrame(() => {
      resize_pending = false;
      draw_plots();
    });
  }
});
