// Many points as a density: how many fall on each cell of a grid, and a shade for
// each count.

// Counts, for each cell of a grid `columns` wide and `rows` high, the points
// (x[i], y[i]) from i = `from` on that fall in it, the cell of a point being
// (x_start + x * x_scale, y_start - y * y_scale), each truncated; x null stands for
// x[i] = i + 1. Every point must fall within the grid. Returns the counts, row by
// row, and the greatest of them.
export function bin(columns, rows, x, y, from, x_start, x_scale, y_start, y_scale) {
  const counts = new Uint32Array(columns * rows);
  if (x === null) {
    for (let index = from; index < y.length; ++index) {
      counts[((y_start - y[index] * y_scale) | 0) * columns + ((x_start + (index + 1) * x_scale) | 0)] += 1;
    }
  } else {
    for (let index = from; index < y.length; ++index) {
      counts[((y_start - y[index] * y_scale) | 0) * columns + ((x_start + x[index] * x_scale) | 0)] += 1;
    }
  }
  let greatest = 0;
  for (let cell = 0; cell < counts.length; ++cell) {
    if (counts[cell] > greatest) {
      greatest = counts[cell];
    }
  }
  return { counts, greatest };
}

// How strongly a cell of `count` points is shaded, from 0 for none to 1 for the
// greatest count: a single point gets `least`, and more points more, by the
// logarithm of the count, so that both sparse and crowded cells stay told apart.
export function shade(count, greatest, least) {
  if (count === 0) {
    return 0;
  }
  if (greatest <= 1) {
    return 1;
  }
  return least + ((1 - least) * Math.log(count)) / Math.log(greatest);
}

// The colours of counts 0 to `greatest`, as canvas words (red in the low byte, alpha
// in the high one): `paper` for none, then from `least` of the way from paper to `ink`
// up to ink itself. `paper` and `ink` are [red, green, blue].
export function palette(greatest, paper, ink, least) {
  const colours = new Uint32Array(greatest + 1);
  for (let count = 0; count <= greatest; ++count) {
    const amount = shade(count, greatest, least);
    const [red, green, blue] = paper.map((channel, index) => Math.round(channel + (ink[index] - channel) * amount));
    colours[count] = ((255 << 24) | (blue << 16) | (green << 8) | red) >>> 0;
  }
  return colours;
}
