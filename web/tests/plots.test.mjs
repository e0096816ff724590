// What the plots draw, read from their pixels and from the texts painted on them:
// round ticks, labelled, axes titled in words, no text over the points or over
// another text, the points spread over the plot, and captions that say what is drawn.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { engine, launch_browser, page_address, read_view, turn_forced_colours_on, with_page } from '#browser';

let browser;
before(async () => {
  browser = await launch_browser();
});
after(() => browser?.close());

// Run in the page before its scripts: records, for each canvas, its last picture of
// the points, and the box that each text painted on it since covers.
function record_texts() {
  window.painted_texts = new Map();
  window.painted_points = new Map();
  const prototype = CanvasRenderingContext2D.prototype;
  const { fillText, putImageData } = prototype;
  prototype.putImageData = function (...parameters) {
    window.painted_texts.set(this.canvas.id, []);
    window.painted_points.set(this.canvas.id, new Uint8ClampedArray(parameters[0].data));
    return putImageData.apply(this, parameters);
  };
  prototype.fillText = function (text, x, y, ...rest) {
    const metrics = this.measureText(text);
    const transform = this.getTransform();
    const [left, top] = [x - metrics.actualBoundingBoxLeft, y - metrics.actualBoundingBoxAscent];
    const [right, bottom] = [x + metrics.actualBoundingBoxRight, y + metrics.actualBoundingBoxDescent];
    const corners = [[left, top], [left, bottom], [right, top], [right, bottom]].map(([px, py]) =>
      [transform.a * px + transform.c * py + transform.e, transform.b * px + transform.d * py + transform.f]);
    const xs = corners.map(([cx]) => cx);
    const ys = corners.map(([, cy]) => cy);
    window.painted_texts.get(this.canvas.id)?.push({
      text,
      box: { left: Math.min(...xs), right: Math.max(...xs), top: Math.min(...ys), bottom: Math.max(...ys) },
    });
    return fillText.call(this, text, x, y, ...rest);
  };
}

// Each canvas as a person sees it: its size, the texts painted on it with their
// boxes, the box that the points' pixels fill (those of the points' picture that are
// not the paper's colour, which its corner has), how many points' pixels lie under a
// text, how many pixels have the mark's colour, and the font size of its tick labels.
function read_plots(page) {
  return page.evaluate(async () => {
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
    return Object.fromEntries([...document.querySelectorAll('canvas')].map((canvas) => {
      const { width, height } = canvas;
      const { data } = canvas.getContext('2d').getImageData(0, 0, width, height);
      const picture = window.painted_points.get(canvas.id);
      const is_point = (x, y) => {
        const offset = (y * width + x) * 4;
        return [0, 1, 2].some((channel) => picture[offset + channel] !== picture[channel]);
      };
      const points = { left: width, right: -1, top: height, bottom: -1 };
      let marked = 0;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          if (is_point(x, y)) {
            points.left = Math.min(points.left, x);
            points.right = Math.max(points.right, x);
            points.top = Math.min(points.top, y);
            points.bottom = Math.max(points.bottom, y);
          }
          const offset = (y * width + x) * 4;
          marked += Math.abs(data[offset] - 0xb8) + Math.abs(data[offset + 1] - 0x4f) + Math.abs(data[offset + 2]) < 40 ? 1 : 0;
        }
      }
      const texts = (window.painted_texts.get(canvas.id) ?? []).map(({ text, box }) => {
        let under = 0;
        for (let y = Math.max(0, Math.floor(box.top)); y < Math.min(height, Math.ceil(box.bottom)); ++y) {
          for (let x = Math.max(0, Math.floor(box.left)); x < Math.min(width, Math.ceil(box.right)); ++x) {
            under += is_point(x, y) ? 1 : 0;
          }
        }
        return { text, box, points_under: under };
      });
      return [canvas.id, { width, height, texts, points, marked }];
    }));
  });
}

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const is_number = (text) => /^-?[0-9]{1,3}(,[0-9]{3})*$/.test(text);
const value_of = (text) => Number(text.replaceAll(',', ''));

// The tick labels of one axis: numbers one round step apart (1, 2 or 5 times a power
// of ten), in the order of their places along the axis.
function assert_round_ticks(labels, place, name) {
  assert.ok(labels.length >= 2, `${name}: ${labels.length} tick labels`);
  const sorted = [...labels].sort((a, b) => place(a) - place(b));
  const values = sorted.map(({ text }) => value_of(text));
  const step = values[1] - values[0];
  assert.ok(step > 0, `${name}: ${values} grow along the axis`);
  const power = 10 ** Math.floor(Math.log10(step));
  assert.ok([1, 2, 5].includes(step / power), `${name}: the step ${step} is not round`);
  values.forEach((value, index) => assert.equal(value, values[0] + index * step, `${name}: ${values}`));
  assert.ok(values[0] % step === 0, `${name}: ${values[0]} is no multiple of ${step}`);
}

// Every text of a plot, its titles and its ticks, as a reader needs them.
function assert_readable(plot, titles, name) {
  const { texts, points, width, height } = plot;
  assert.ok(points.right >= points.left, `${name}: no point is drawn`);
  for (const title of titles) {
    assert.ok(texts.some(({ text }) => title.test(text)), `${name}: no title ${title} in ${texts.map(({ text }) => text)}`);
  }
  for (const { text, box, points_under } of texts) {
    assert.equal(points_under, 0, `${name}: "${text}" lies over ${points_under} pixels of points`);
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, `${name}: "${text}" leaves the plot`);
  }
  texts.forEach((a, index) => texts.slice(index + 1).forEach((b) =>
    assert.ok(!overlap(a.box, b.box), `${name}: "${a.text}" and "${b.text}" overlap`)));
  // The x axis's labels make the lowest row of numbers, below the points; the y
  // axis's, a column of numbers right-aligned left of the points.
  const numbers = texts.filter(({ text }) => is_number(text));
  const lowest = Math.max(...numbers.map(({ box }) => box.top));
  const below = numbers.filter(({ box }) => box.top > lowest - 1);
  const left = numbers.filter((label) => !below.includes(label));
  for (const { text, box } of below) {
    assert.ok(box.top > points.bottom, `${name}: the x axis's "${text}" is not below the points`);
  }
  for (const { text, box } of left) {
    assert.ok(Math.abs(box.right - left[0].box.right) < 1 && box.right < points.left, `${name}: "${text}" is off the y axis`);
  }
  assert_round_ticks(below, ({ box }) => box.left, `${name}, x axis`);
  assert_round_ticks(left, ({ box }) => -box.top, `${name}, y axis`);
}

const sequence_titles = [/^draw number(, in thousands)?$/, /^value(, in (thousands|millions))?$/];
const lattice_titles = [/^state(, in (thousands|millions))?$/, /^next state(, in (thousands|millions))?$/];

// The cases open their pages a few at a time, each in a browser of its own.
describe('the plots can be read', { concurrency: 4 }, () => {
  const cases = [
    { query: '', width: 1280 },
    { query: '', width: 320 },
    { query: '?seed=1&modulus=0&count=1000000', width: 1280 },
    { query: '?seed=1&modulus=0&count=1000000', width: 320 },
    { query: '?seed=-1542558677&modulus=1000&count=1000000', width: 320 },
    { query: '?seed=1000000&modulus=256&count=300', width: 1280 },
    { query: '?modulus=-5', width: 320 },
    { query: '?seed=-5&modulus=256&count=20', width: 320 },
    { query: '?seed=-2147483648&modulus=65536&count=50000', width: 1280 },
    // Two points, which need not fill the plot.
    { query: '?seed=3&modulus=256&count=2', width: 320, sparse: true },
  ];
  for (const { query, width, sparse } of cases) {
    test(`${query || 'the first view'}, ${width} pixels wide`, async () => {
      const plots = await with_page(browser, page_address(query), read_plots, { viewport: { width, height: 800 }, before: record_texts });
      assert_readable(plots['sequence-plot'], sequence_titles, 'sequence');
      assert_readable(plots['lattice-plot'], lattice_titles, 'lattice');
      for (const [id, { points, width: canvas_width, height }] of Object.entries(sparse ? {} : plots)) {
        assert.ok(points.right - points.left > 0.6 * canvas_width, `${id}: the points span ${points.left} to ${points.right} of ${canvas_width}`);
        assert.ok(points.bottom - points.top > 0.5 * height, `${id}: the points span ${points.top} to ${points.bottom} of ${height}`);
      }
    });
  }
});

// What the lattice's caption says to look for, and the lines it draws.
const look_for = ' Look for parallel lines: the next state is 71 × state + 19 less whole multiples of the modulus, '
  + 'and of 2³² where the sum wraps, so every point lies on a line of slope 71.';
const drawn_lines = (count) => ` The ${count} lines that these points lie on are drawn faintly.`;

// How many grey pixels, the lines' colour, lie among the points (in the box that the
// points fill), how many colours the points' picture holds, and how many of its
// pixels are points'.
function read_colours(page, id) {
  return page.evaluate(async (id) => {
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
    const canvas = document.getElementById(id);
    const { width, height } = canvas;
    const { data } = canvas.getContext('2d').getImageData(0, 0, width, height);
    const picture = window.painted_points.get(id);
    const colours = new Set();
    const box = { left: width, right: -1, top: height, bottom: -1 };
    let points = 0;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const offset = (y * width + x) * 4;
        const colour = (picture[offset] << 16) | (picture[offset + 1] << 8) | picture[offset + 2];
        colours.add(colour);
        if (colour !== ((picture[0] << 16) | (picture[1] << 8) | picture[2])) {
          ++points;
          [box.left, box.right] = [Math.min(box.left, x), Math.max(box.right, x)];
          [box.top, box.bottom] = [Math.min(box.top, y), Math.max(box.bottom, y)];
        }
      }
    }
    let grey = 0;
    for (let y = box.top; y <= box.bottom; ++y) {
      for (let x = box.left; x <= box.right; ++x) {
        const offset = (y * width + x) * 4;
        const [red, green, blue] = data.subarray(offset, offset + 3);
        grey += red === green && green === blue && red > 120 && red < 250 ? 1 : 0;
      }
    }
    return { grey, colours: colours.size, points };
  }, id);
}

describe('the plots explain', () => {
  // However many draws there are: 122 under 256 repeats at draw 64, under 1000 at 250.
  for (const [query, distinct] of [['?seed=122&modulus=256&count=128', 64], ['?seed=122&modulus=1000&count=1000000', 250]]) {
    test(`with few distinct points the lattice draws its lines, and each point large in one colour: ${query}`, async () => {
      await with_page(browser, page_address(query), async (page) => {
        const lattice = await read_colours(page, 'lattice-plot');
        assert.ok(lattice.grey > 1000, `${lattice.grey} pixels of lines`);
        assert.equal(lattice.colours, 2, 'the paper and the points');
        assert.ok(lattice.points > 8 * distinct, `${lattice.points} pixels for ${distinct} points`);
      }, { before: record_texts });
    });
  }

  // In forced colours, which the person may turn on while the page is open, the
  // points are in the one colour, and the captions promise no shade. Firefox takes
  // forced colours from a preference read when it starts, so there the page opens in
  // them.
  for (const forced of [false, true]) {
    test(`many draws are ${forced ? 'solid in forced colours' : 'shaded by how many fall on each pixel'}, without lines`, async () => {
      await with_page(browser, page_address('?seed=1&modulus=0&count=1000000'), async (page) => {
        if (forced && engine === 'chromium') {
          // The page's own listener, the older, hears the change first; once this one
          // has, the captions are written again and the plots' redraw is asked for.
          await page.evaluate(() => {
            window.forced_colours_on = new Promise((done) => {
              window.matchMedia('(forced-colors: active)').addEventListener('change', done, { once: true });
            });
          });
          await turn_forced_colours_on(page);
          await page.evaluate(() => window.forced_colours_on);
        }
        const { captions } = await read_view(page);
        const dense = forced ? '' : ' Where many draws fall on one pixel it is darker: the shade shows how many.';
        assert.equal(captions[0], `Each draw's value against its number.${dense}`);
        assert.equal(captions[1], `Each state against the next: the seed against draw 1, draw 1 against draw 2, and so on.${look_for}${dense}`);
        for (const id of ['sequence-plot', 'lattice-plot']) {
          const { grey, colours } = await read_colours(page, id);
          assert.equal(grey, 0, `${id}: no line is drawn`);
          if (forced) {
            assert.equal(colours, 2, `${id}: the system's two colours`);
          } else {
            assert.ok(colours > 3, `${id}: ${colours} shades`);
          }
        }
      }, { before: record_texts, settings: forced && engine === 'firefox' ? { forced_colours: true } : {} });
    });
  }

  test('the plots\' text follows the reader\'s font size', async () => {
    const heights = {};
    for (const size of [16, 32]) {
      await with_page(browser, page_address(), async (page) => {
        const plots = await read_plots(page);
        for (const [id, plot] of Object.entries(plots)) {
          const titles = id === 'sequence-plot' ? sequence_titles : lattice_titles;
          assert_readable(plot, titles, `${id} at ${size} pixels`);
        }
        const label = plots['sequence-plot'].texts.find(({ text }) => text === 'draw number');
        heights[size] = label.box.bottom - label.box.top;
      }, {
        before: record_texts,
        // The browser's default font size, as its settings give it.
        settings: { font_size: size },
      });
    }
    assert.ok(heights[32] > 1.6 * heights[16], `the title is ${heights[16]} and ${heights[32]} pixels high`);
  });
});

describe('the captions say what is drawn', () => {
  test('a ring, a dashed line and a name mark the first repeat', async () => {
    await with_page(browser, page_address('?seed=122&modulus=256&count=128'), async (page) => {
      const plots = await read_plots(page);
      const { captions } = await read_view(page);
      assert.equal(captions[0], "Each draw's value against its number. A ring and a dashed line mark draw 64, the first to repeat an earlier state.");
      assert.ok(plots['sequence-plot'].marked > 50, `${plots['sequence-plot'].marked} pixels of the mark`);
      assert.ok(plots['sequence-plot'].texts.some(({ text }) => text === 'draw 64'));
      assert.equal(captions[1], `Each state against the next: the seed against draw 1, draw 1 against draw 2, and so on.${look_for}${drawn_lines(41)}`);
    }, { before: record_texts });
  });

  test('no ring is named where none is drawn', async () => {
    await with_page(browser, page_address('?seed=-5&modulus=256&count=20'), async (page) => {
      const plots = await read_plots(page);
      const view = await read_view(page);
      assert.equal(view.cycle, 'No state repeats: the 20 draws hold no cycle.');
      assert.equal(view.captions[0], "Each draw's value against its number.");
      assert.equal(plots['sequence-plot'].marked, 0);
    }, { before: record_texts });
  });

  test('a seed far outside the range of the draws is left out of the lattice, and the caption says so', async () => {
    const view = await with_page(browser, page_address('?seed=1000000&modulus=256&count=300'), read_view);
    assert.equal(view.captions[1], 'Each draw against the next: draw 1 against draw 2, draw 2 against draw 3, and so on. '
      + 'The seed, 1000000, lies far outside the range of the draws, so it is left out rather than squash them into a corner; '
      + `its point would be (1000000, 211).${look_for}${drawn_lines(59)}`);
  });

  test('one draw gives one point', async () => {
    const view = await with_page(browser, page_address('?seed=-5&modulus=256&count=1'), read_view);
    assert.deepEqual(view.captions, ["Each draw's value against its number.",
      `The seed against draw 1.${look_for} The line that this point lies on is drawn faintly.`]);
  });
});
