// The explorer: reads the seed, the modulus and the number of draws from the form or
// the address, draws them with the generator compiled to WebAssembly, and shows the
// draws, where they repeat and two plots of them.

const int32_range = { min: -2147483648, max: 2147483647 };
const fields = {
  seed: { ...int32_range, name: 'seed', initial: '122' },
  modulus: { ...int32_range, name: 'modulus', initial: '256' },
  count: { min: 1, max: 1000000, name: 'number of draws', initial: '128' },
};
const listed_draws = 1000;
const colours = { points: '#0072b2', repeat: '#d55e00', axes: '#555', text: '#1a1a1a' };

const form = document.getElementById('inputs');
const inputs = Object.fromEntries(Object.keys(fields).map((key) => [key, document.getElementById(key)]));
const errors = Object.fromEntries(Object.keys(fields).map((key) => [key, document.getElementById(`${key}-error`)]));
const summary = document.getElementById('summary');
const cycle = document.getElementById('cycle');
const plots = document.getElementById('plots');
const sequence_plot = document.getElementById('sequence-plot');
const lattice_plot = document.getElementById('lattice-plot');
const list = document.getElementById('draws');

// The value of `text` when it is a decimal integer within the field's range, else null.
// Only optional surrounding blanks, a minus sign and the digits 0-9 are accepted, so
// that "1e3", "0x10" and "1.5" are refused rather than read as numbers.
function parse(text, field) {
  const trimmed = text.trim();
  if (!/^-?[0-9]+$/.test(trimmed)) {
    return null;
  }
  const value = Number(trimmed);
  // Adding 0 turns "-0" into 0.
  return value >= field.min && value <= field.max ? value + 0 : null;
}

function message(text, field) {
  const range = `a whole number from ${field.min} to ${field.max}`;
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
// for the seed; null when no state repeats. From then on the draws repeat with the
// period draw - earlier, since each state has one successor.
function first_repeat(seed, draws) {
  const seen = new Map([[seed, 0]]);
  for (let index = 0; index < draws.length; ++index) {
    const earlier = seen.get(draws[index]);
    if (earlier !== undefined) {
      return { draw: index + 1, earlier };
    }
    seen.set(draws[index], index + 1);
  }
  return null;
}

function describe_repeat(repeat, count) {
  if (repeat === null) {
    return count === 1
      ? 'One draw cannot repeat.'
      : `No state repeats: the ${count.toLocaleString('en')} draws hold no cycle.`;
  }
  const period = repeat.draw - repeat.earlier;
  if (repeat.earlier === 0) {
    return `Draw ${repeat.draw} gives the seed again: the draws repeat every ${period}.`;
  }
  return `Draw ${repeat.draw} gives draw ${repeat.earlier}'s value again: from draw ${repeat.earlier} on, the draws repeat every ${period}.`;
}

function describe_count(values) {
  const count = values.count.toLocaleString('en');
  const drawn = `Drew ${count} ${values.count === 1 ? 'number' : 'numbers'} from the seed ${values.seed} under the modulus ${values.modulus}`;
  return values.count > listed_draws ? `${drawn}; the first ${listed_draws.toLocaleString('en')} are listed.` : `${drawn}.`;
}

function list_draws(draws) {
  const items = document.createDocumentFragment();
  for (const value of draws.subarray(0, listed_draws)) {
    const item = document.createElement('li');
    // String() writes negatives with an ASCII hyphen-minus.
    item.textContent = String(value);
    items.append(item);
  }
  list.replaceChildren(items);
}

// A scatter plot of `count` points (x(i), y(i)) on a canvas, scaled to the points'
// range, with the ends of each axis labelled; `mark`, when given, is the index of a
// point ringed and crossed by a dashed line.
function scatter(canvas, { count, x, y, x_label, y_label, mark }) {
  const scale = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * scale));
  const height = Math.max(1, Math.round(canvas.clientHeight * scale));
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');

  let [x_min, x_max, y_min, y_max] = [Infinity, -Infinity, Infinity, -Infinity];
  for (let i = 0; i < count; ++i) {
    x_min = Math.min(x_min, x(i));
    x_max = Math.max(x_max, x(i));
    y_min = Math.min(y_min, y(i));
    y_max = Math.max(y_max, y(i));
  }
  const font_size = 12 * scale;
  context.font = `${font_size}px system-ui, sans-serif`;
  const label_width = Math.max(context.measureText(String(y_min)).width, context.measureText(String(y_max)).width);
  const area = {
    left: Math.ceil(label_width + 1.5 * font_size),
    top: Math.ceil(font_size),
    right: width - Math.ceil(font_size),
    bottom: height - Math.ceil(3.2 * font_size),
  };
  const area_width = Math.max(1, area.right - area.left);
  const area_height = Math.max(1, area.bottom - area.top);
  const to_x = (value) => area.left + (x_max === x_min ? area_width / 2 : ((value - x_min) / (x_max - x_min)) * area_width);
  const to_y = (value) => area.bottom - (y_max === y_min ? area_height / 2 : ((value - y_min) / (y_max - y_min)) * area_height);

  // The points go straight into white pixels: a million of them take milliseconds so.
  // The axes and the labels are drawn over them.
  const size = Math.max(1, Math.round((count <= 2000 ? 4 : count <= 100000 ? 2 : 1) * scale));
  const pixels = context.createImageData(width, height);
  pixels.data.fill(255);
  const [red, green, blue] = [1, 3, 5].map((start) => parseInt(colours.points.slice(start, start + 2), 16));
  for (let i = 0; i < count; ++i) {
    const left = Math.min(width - size, Math.max(0, Math.round(to_x(x(i)) - size / 2)));
    const top = Math.min(height - size, Math.max(0, Math.round(to_y(y(i)) - size / 2)));
    for (let row = top; row < top + size; ++row) {
      for (let column = left; column < left + size; ++column) {
        const offset = (row * width + column) * 4;
        pixels.data[offset] = red;
        pixels.data[offset + 1] = green;
        pixels.data[offset + 2] = blue;
        pixels.data[offset + 3] = 255;
      }
    }
  }
  context.putImageData(pixels, 0, 0);

  context.strokeStyle = colours.axes;
  context.lineWidth = scale;
  context.beginPath();
  context.moveTo(area.left - 0.5 * font_size, area.top);
  context.lineTo(area.left - 0.5 * font_size, area.bottom + 0.5 * font_size);
  context.lineTo(area.right, area.bottom + 0.5 * font_size);
  context.stroke();

  context.fillStyle = colours.text;
  context.textBaseline = 'middle';
  context.textAlign = 'right';
  context.fillText(String(y_max), area.left - font_size, to_y(y_max));
  if (y_min !== y_max) {
    context.fillText(String(y_min), area.left - font_size, to_y(y_min));
  }
  context.textBaseline = 'top';
  context.textAlign = 'left';
  context.fillText(String(x_min), area.left, area.bottom + font_size);
  context.textAlign = 'right';
  if (x_min !== x_max) {
    context.fillText(String(x_max), area.right, area.bottom + font_size);
  }
  context.textAlign = 'center';
  context.fillText(`${x_label} →   ${y_label} ↑`, (area.left + area.right) / 2, area.bottom + 2 * font_size);

  if (mark !== undefined) {
    const [mark_x, mark_y] = [to_x(x(mark)), to_y(y(mark))];
    context.fillStyle = colours.text;
    context.textBaseline = 'top';
    context.textAlign = mark_x > (area.left + area.right) / 2 ? 'right' : 'left';
    context.fillText(` draw ${mark + 1} `, mark_x, area.top);
    context.strokeStyle = colours.repeat;
    context.lineWidth = 2 * scale;
    context.setLineDash([5 * scale, 4 * scale]);
    context.beginPath();
    context.moveTo(mark_x, area.top);
    context.lineTo(mark_x, area.bottom);
    context.stroke();
    context.setLineDash([]);
    context.beginPath();
    context.arc(mark_x, mark_y, 6 * scale, 0, 2 * Math.PI);
    context.stroke();
  }
}

let shown = null;

function draw_plots() {
  if (shown === null) {
    return;
  }
  const { values, draws, repeat } = shown;
  const state = (i) => (i === 0 ? values.seed : draws[i - 1]);
  scatter(sequence_plot, {
    count: draws.length,
    x: (i) => i + 1,
    y: (i) => draws[i],
    x_label: 'draw number',
    y_label: 'value',
    mark: repeat === null ? undefined : repeat.draw - 1,
  });
  scatter(lattice_plot, {
    count: draws.length,
    x: state,
    y: (i) => state(i + 1),
    x_label: 'state',
    y_label: 'next state',
  });
  sequence_plot.setAttribute('aria-label', `Plot of the ${values.count} draws against their number. ${cycle.textContent}`);
  lattice_plot.setAttribute('aria-label', `Plot of each of the ${values.count} states against the next.`);
}

// Shows the view of `texts`, the three inputs as text: the draws, or the message of
// each field that holds no allowed value.
function show(module, texts) {
  const values = {};
  for (const [key, field] of Object.entries(fields)) {
    values[key] = parse(texts[key], field);
    const bad = values[key] === null;
    errors[key].textContent = bad ? message(texts[key], field) : '';
    inputs[key].setAttribute('aria-invalid', String(bad));
  }
  if (Object.values(values).includes(null)) {
    shown = null;
    list.replaceChildren();
    summary.textContent = '';
    cycle.textContent = '';
    plots.hidden = true;
    return false;
  }
  const draws = draw(module, values.seed, values.modulus, values.count);
  const repeat = first_repeat(values.seed, draws);
  shown = { values, draws, repeat };
  summary.textContent = describe_count(values);
  cycle.textContent = describe_repeat(repeat, values.count);
  list_draws(draws);
  plots.hidden = false;
  draw_plots();
  return true;
}

// The inputs that the address holds; a field it leaves out takes its initial value.
function texts_of_address() {
  const parameters = new URLSearchParams(window.location.search);
  return Object.fromEntries(
    Object.entries(fields).map(([key, field]) => [key, parameters.get(key) ?? field.initial]),
  );
}

function fill_inputs(texts) {
  for (const key of Object.keys(fields)) {
    inputs[key].value = texts[key];
  }
}

const demo_lines = [];
const module = await globalThis.createExplorerModule({
  print: (line) => demo_lines.push(line),
  printErr: (line) => console.error(line),
});
document.getElementById('demo').textContent = `${demo_lines.join('\n')}\n`;

const initial = texts_of_address();
fill_inputs(initial);
show(module, initial);

form.addEventListener('submit', (event) => {
  event.preventDefault();
  const texts = Object.fromEntries(Object.keys(fields).map((key) => [key, inputs[key].value]));
  const query = `?${new URLSearchParams(texts)}`;
  if (query !== window.location.search) {
    window.history.pushState(null, '', query);
  }
  if (!show(module, texts)) {
    inputs[Object.keys(fields).find((key) => errors[key].textContent !== '')].focus();
  }
});

window.addEventListener('popstate', () => {
  const texts = texts_of_address();
  fill_inputs(texts);
  show(module, texts);
});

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
