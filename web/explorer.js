// The explorer: reads the seed, the modulus and the number of draws from the form or
// the address, draws them with the generator compiled to WebAssembly, and shows the
// draws, where they repeat, two plots of them and the first draws step by step.
import { bin, palette } from './density.mjs';
import { describe_count, describe_repeat, extent, first_repeat, lattice_lines, lattice_of } from './draws.mjs';
import { make_axis } from './axis.mjs';
import { grouped, message, parse, range_text } from './numbers.mjs';
import { step_row } from './steps.mjs';

const int32_range = { min: -2147483648, max: 2147483647 };
const fields = {
  seed: { ...int32_range, name: 'seed', initial: '122' },
  modulus: { ...int32_range, name: 'modulus', initial: '256' },
  count: { min: 1, max: 1000000, name: 'number of draws', initial: '128' },
};
const listed_draws = 1000;
const stepped_draws = 10;
// Up to this many distinct points a plot draws each one solid; beyond, it shades each
// pixel by how many fall on it, the fewest at this share of the full colour. In forced
// colours every point is solid, since shades between the system's colours are none
// of them.
const solid_points = 2000;
const least_shade = 0.3;
const forced_colours = window.matchMedia('(forced-colors: active)');
// The lattice plot draws the lines its points lie on when it has at most this many
// distinct points on at most this many lines.
const lined_points = 2000;
const most_lines = 100;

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

// The table of the first draws. The wrapped sum is the library's own: a draw under
// the modulus 0 from the same state. Each cell carries its column's heading, which a
// narrow screen shows beside it.
function list_steps(module, values, draws) {
  element('remainder-heading').textContent = `Remainder by ${values.modulus}`;
  const headings = [...steps.tHead.rows[0].cells].map((heading) => heading.textContent);
  const rows = document.createDocumentFragment();
  const shown = Math.min(values.count, stepped_draws);
  let state = values.seed;
  for (let index = 0; index < shown; ++index) {
    const next = draws[index];
    const row = document.createElement('tr');
    step_row(index + 1, state, values.modulus, module._explorer_next(state, 0), next).forEach(({ text, note }, column) => {
      const cell = document.createElement(column === 0 ? 'th' : 'td');
      if (column === 0) {
        cell.scope = 'row';
      }
      cell.dataset.label = headings[column];
      cell.textContent = text;
      if (note) {
        const small = document.createElement('small');
        small.textContent = note;
        cell.append(small);
      }
      row.append(cell);
    });
    rows.append(row);
    state = next;
  }
  steps.tBodies[0].replaceChildren(rows);
  element('steps-caption').textContent = shown === 1 ? 'The first draw' : `The first ${shown} draws`;
}

// The colours that the plots take from the page's --plot- properties, as [red, green,
// blue] and as CSS colours, read through an element of their own.
const probe = document.createElement('span');
probe.id = 'colour-probe';
probe.hidden = true;
document.body.append(probe);
function plot_colours() {
  const colours = {};
  for (const name of ['paper', 'ink', 'axes', 'points', 'lines', 'mark']) {
    probe.style.color = `var(--plot-${name})`;
    const rgb = getComputedStyle(probe).color.match(/[0-9.]+/g).slice(0, 3).map(Number);
    colours[name] = { rgb, css: `rgb(${rgb.join(' ')})` };
  }
  return colours;
}

// The picture of a plot on `canvas`, sized to its box on the screen, and where its
// points, axes and texts go: the values that each axis spans (both the same with
// `same_range`), round ticks labelled on each, and, above, a line for the name of a
// mark when `marked`. Around the points: the axes half a line away, their ticks,
// labels and titles.
function plot_frame(canvas, { x, y, from, same_range, marked }) {
  const scale = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * scale));
  const height = Math.max(1, Math.round(canvas.clientHeight * scale));
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const font_size = parseFloat(getComputedStyle(canvas).fontSize) * scale;
  context.font = `${font_size}px system-ui, sans-serif`;
  const text_width = (labels) => Math.max(0, ...labels.map((label) => context.measureText(label).width));

  let [x_min, x_max] = extent(x, from, y.length);
  let [y_min, y_max] = extent(y, from, y.length);
  if (same_range) {
    [x_min, x_max] = [Math.min(x_min, y_min), Math.max(x_max, y_max)];
    [y_min, y_max] = [x_min, x_max];
  }
  const gap = 0.5 * font_size;
  const tick_length = 0.4 * font_size;
  const line = 1.4 * font_size;
  const top = Math.ceil(marked ? line + gap : gap);
  const bottom = Math.floor(height - (gap + tick_length + 2 * line));
  // No label takes less than 16 pixels, nor less than the text's size.
  const least_room = Math.max(16, 1.3 * font_size);
  const y_axis = make_axis(y_min, y_max, bottom - top, () => 2 * font_size, least_room);
  const left = Math.ceil(line + text_width(y_axis.labels) + tick_length + 2 * gap);
  const x_axis = make_axis(x_min, x_max, width - left - line, (labels) => text_width(labels) + 2 * font_size, least_room);
  const right = Math.floor(width - Math.max(gap, text_width(x_axis.labels.slice(-1)) / 2 + 2));
  return {
    context, scale, width, height, gap, tick_length, top, bottom, left, right, x_axis, y_axis,
    to_x: (value) => (x_max === x_min ? (left + right) / 2 : left + ((value - x_min) / (x_max - x_min)) * (right - left)),
    to_y: (value) => (y_max === y_min ? (top + bottom) / 2 : bottom - ((value - y_min) / (y_max - y_min)) * (bottom - top)),
  };
}

// Paints the points (x[i], y[i]) for i from `from` on, of which `distinct` differ,
// straight into the picture's pixels, a million of them in milliseconds: each pixel's
// count of points, then its colour. Many distinct points are smaller, and shaded by
// how many fall on each pixel. Returns where a point's square goes.
function paint_points(frame, { x, y, from, distinct }, colours) {
  const { context, scale, width, height, left, right, top, bottom, x_axis, y_axis } = frame;
  const [x_min, x_max, y_min, y_max] = [x_axis.min, x_axis.max, y_axis.min, y_axis.max];
  const size = Math.max(1, Math.round((distinct <= solid_points ? 4 : distinct <= 100000 ? 2 : 1) * scale));
  const x_scale = x_max === x_min ? 0 : (right - left) / (x_max - x_min);
  const y_scale = y_max === y_min ? 0 : (bottom - top) / (y_max - y_min);
  const x_offset = x_max === x_min ? (left + right) / 2 : left - x_min * x_scale;
  const y_offset = y_max === y_min ? (top + bottom) / 2 : bottom + y_min * y_scale;
  const half = (size - 1) / 2;
  // Adding 0.5 and truncating rounds, since every place is positive.
  const [x_start, y_start] = [x_offset - half + 0.5, y_offset - half + 0.5];
  const { counts, greatest } = bin(width, height, x, y, from, x_start, x_scale, y_start, y_scale);
  const solid = distinct <= solid_points || forced_colours.matches;
  const shades = palette(greatest, colours.paper.rgb, colours.points.rgb, solid ? 1 : least_shade);
  const pixels = context.createImageData(width, height);
  const words = new Uint32Array(pixels.data.buffer);
  words.fill(shades[0]);
  if (size === 1) {
    for (let cell = 0; cell < counts.length; ++cell) {
      words[cell] = shades[counts[cell]];
    }
  } else {
    for (let cell = 0; cell < counts.length; ++cell) {
      if (counts[cell] !== 0) {
        for (let row = 0; row < size; ++row) {
          words.fill(shades[counts[cell]], cell + row * width, cell + row * width + size);
        }
      }
    }
  }
  context.putImageData(pixels, 0, 0);
  return { size, half, column: (value) => (x_start + value * x_scale) | 0, row: (value) => (y_start - value * y_scale) | 0 };
}

// Draws faintly the lines y = 71 x + 19 - c, for each offset c of `lines`, behind the
// distinct points, which are painted again over them.
function draw_lines(frame, squares, { x, y, from, distinct, lines }, colours) {
  const { context, scale, left, right, top, bottom, to_x, to_y, y_axis } = frame;
  const { size, half } = squares;
  context.save();
  context.beginPath();
  context.rect(left - half, top - half, right - left + size, bottom - top + size);
  context.clip();
  context.strokeStyle = colours.lines.css;
  context.lineWidth = scale;
  context.beginPath();
  for (const offset of lines) {
    // Where the line enters and leaves the plot's values.
    context.moveTo(to_x((y_axis.min - 19 + offset) / 71), to_y(y_axis.min));
    context.lineTo(to_x((y_axis.max - 19 + offset) / 71), to_y(y_axis.max));
  }
  context.stroke();
  context.restore();
  context.fillStyle = colours.points.css;
  for (let index = from; index < from + distinct; ++index) {
    context.fillRect(squares.column(x[index]), squares.row(y[index]), size, size);
  }
}

// Draws the axes beside the points, their ticks, the ticks' labels, and the axes'
// titles in words, none of them where points can be.
function draw_axes(frame, { half }, { x_title, y_title }, colours) {
  const { context, scale, height, gap, tick_length, top, bottom, left, right, x_axis, y_axis, to_x, to_y } = frame;
  const axis_x = left - gap - half;
  const axis_y = bottom + gap + half;
  context.strokeStyle = colours.axes.css;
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

  context.fillStyle = colours.ink.css;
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
}

// Rings the point of index `mark` and crosses it by a dashed line, named `mark_label`
// above the plot.
function draw_mark(frame, { half }, { x, y, mark, mark_label }, colours) {
  const { context, scale, gap, top, bottom, left, right, to_x, to_y } = frame;
  const [mark_x, mark_y] = [to_x(x === null ? mark + 1 : x[mark]), to_y(y[mark])];
  context.fillStyle = colours.ink.css;
  context.textBaseline = 'bottom';
  context.textAlign = mark_x > (left + right) / 2 ? 'right' : 'left';
  context.fillText(mark_label, mark_x, top - gap);
  context.strokeStyle = colours.mark.css;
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

// A scatter plot on `canvas` of the points (x[i], y[i]) for i from `from` on, where
// x null stands for x[i] = i + 1. The first `distinct` of them differ, and any after
// them repeats one of those; by default, none repeats. Each axis has round ticks,
// labelled, and a title in words; with `same_range`, both axes span the same values.
// `mark`, when given, is the index of a point ringed and crossed by a dashed line,
// named `mark_label` above the plot; `lines`, when given, are the offsets c of lines
// y = 71 x + 19 - c drawn faintly behind the points.
function scatter(canvas, { x, y, from = 0, distinct = y.length - from, same_range = false, mark, lines, ...titles }) {
  const colours = plot_colours();
  const frame = plot_frame(canvas, { x, y, from, same_range, marked: mark !== undefined });
  const squares = paint_points(frame, { x, y, from, distinct }, colours);
  if (lines) {
    draw_lines(frame, squares, { x, y, from, distinct, lines }, colours);
  }
  draw_axes(frame, squares, titles, colours);
  if (mark !== undefined) {
    draw_mark(frame, squares, { x, y, mark, mark_label: titles.mark_label }, colours);
  }
}

let shown = null;

function caption_plots({ values, draws, repeat, lattice }) {
  // What the shades say, where a plot of `distinct` points has them.
  const dense = (distinct) => (distinct > solid_points && !forced_colours.matches
    ? ' Where many draws fall on one pixel it is darker: the shade shows how many.'
    : '');
  const sequence = element('sequence-caption');
  sequence.replaceChildren("Each draw's value against its number.");
  if (repeat !== null) {
    const key = document.createElement('span');
    key.className = 'key key-repeat';
    key.textContent = 'A ring and a dashed line';
    sequence.append(' ', key, ` mark draw ${repeat.draw}, the first to repeat an earlier state.`);
  }
  sequence.append(dense(values.count));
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
  // What to look for: the lines of the lattice.
  const on_lines = lattice.lines === null
    ? ''
    : ` The ${lattice.lines.length === 1 ? 'line' : `${grouped(lattice.lines.length)} lines`} that ${points === 1 ? 'this point lies' : 'these points lie'} on ${lattice.lines.length === 1 ? 'is' : 'are'} drawn faintly.`;
  text += ' Look for parallel lines: the next state is 71 × state + 19 less whole multiples of the modulus, and of 2³² where the sum wraps, so every point lies on a line of slope 71.'
    + `${on_lines}${dense(lattice.distinct)}`;
  element('lattice-caption').textContent = text;
  sequence_plot.setAttribute('aria-label', `Plot of the ${grouped(values.count)} draws against their number. ${cycle.textContent}`);
  const lines = lattice.lines === null ? '' : `, on ${grouped(lattice.lines.length)} ${lattice.lines.length === 1 ? 'line' : 'parallel lines'} of slope 71`;
  lattice_plot.setAttribute('aria-label', lattice.seed_apart
    ? `Plot of each of the ${grouped(points)} draws but the last against the next${lines}; the seed is left out.`
    : `Plot of each of the ${grouped(points)} states against the next${lines}.`);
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
    from: lattice.from,
    x_title: 'state',
    y_title: 'next state',
    same_range: true,
    distinct: lattice.distinct,
    lines: lattice.lines ?? undefined,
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
  const lattice = lattice_of(values.seed, draws);
  lattice.from = lattice.seed_apart ? 1 : 0;
  // The lattice's distinct points: a state's point, it against the next, is the same
  // wherever the state comes, and from the first repeat on the states are earlier
  // ones again; never the seed where it is left out, since it then lies outside the
  // draws' range.
  lattice.distinct = (repeat === null ? draws.length : repeat.draw) - lattice.from;
  lattice.lines = lattice.distinct <= lined_points
    ? lattice_lines(lattice.states, draws.subarray(0, lattice.from + lattice.distinct), lattice.from, most_lines)
    : null;
  shown = { values, draws, repeat, lattice };
  summary.textContent = describe_count(values, listed_draws);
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
    const parsed = parse(texts[key], field);
    const refused = parsed.error !== undefined;
    values[key] = refused ? null : parsed.value;
    errors[key].textContent = refused ? message(texts[key], field, parsed) : '';
    inputs[key].setAttribute('aria-invalid', String(refused));
  }
  return Object.values(values).includes(null) ? null : values;
}

// Puts the keyboard's focus on the first field that holds no allowed value.
function focus_first_error() {
  inputs[Object.keys(fields).find((key) => errors[key].textContent !== '')].focus();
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

// The generator, or null when this browser has no WebAssembly to run it, or cannot
// start it; the page then says so.
async function load_generator(demo_lines) {
  if (typeof WebAssembly !== 'object') {
    return null;
  }
  try {
    return await globalThis.createExplorerModule({
      print: (line) => demo_lines.push(line),
      printErr: (line) => console.error(line),
    });
  } catch (error) {
    console.error(`The generator did not start: ${error}`);
    return null;
  }
}

const demo_lines = [];
const module = await load_generator(demo_lines);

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
// Returns whether the address holds allowed values.
function show_address(now) {
  const texts = texts_of_address();
  fill_inputs(texts);
  const values = check(texts);
  if (values === null) {
    refuse();
    return false;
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
  return true;
}

if (module === null) {
  element('needs-webassembly').hidden = false;
  document.body.dataset.state = 'unable';
} else {
  for (const [key, field] of Object.entries(fields)) {
    element(`${key}-range`).textContent = range_text(field);
  }
  element('explorer').hidden = false;
  document.body.dataset.state = 'ready';
  show_address(true);
  element('demo').textContent = `${demo_lines.join('\n')}\n`;

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const values = check(Object.fromEntries(Object.keys(fields).map((key) => [key, inputs[key].value])));
    if (values === null) {
      refuse();
      focus_first_error();
      return;
    }
    fill_inputs(values);
    if (query_of(values) !== window.location.search) {
      window.history.pushState(null, '', query_of(values));
    }
    request(values);
  });

  // Back or Forward into an address of refused values leaves the person at the first
  // of them, as a refused press does.
  window.addEventListener('popstate', () => {
    if (!show_address(false)) {
      focus_first_error();
    }
  });

  // The plots follow the window's width, and the colour scheme and forced colours,
  // which they take their colours from; the captions follow forced colours, which
  // take the shades away.
  let redraw_pending = false;
  const redraw = () => {
    if (!redraw_pending) {
      redraw_pending = true;
      window.requestAnimationFrame(() => {
        redraw_pending = false;
        draw_plots();
      });
    }
  };
  window.addEventListener('resize', redraw);
  window.matchMedia('(prefers-color-scheme: dark)').addEventListener('change', redraw);
  forced_colours.addEventListener('change', () => {
    if (shown !== null) {
      caption_plots(shown);
    }
    redraw();
  });
}
