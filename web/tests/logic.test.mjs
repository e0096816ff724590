// The page's logic alone, under Node.js without a browser: reading the numbers, the
// arithmetic of the table of steps, the axes' ticks, the density of many points, the
// first repeat and the lattice's lines.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { make_axis } from '../axis.mjs';
import { bin, palette, shade } from '../density.mjs';
import { first_repeat, lattice_lines, lattice_of } from '../draws.mjs';
import { message, parse } from '../numbers.mjs';
import { step_row } from '../steps.mjs';

const seed = { min: -2147483648, max: 2147483647, name: 'seed' };
const count = { min: 1, max: 1000000, name: 'number of draws' };

describe('reading a number', () => {
  test('takes the ways people write whole numbers', () => {
    const cases = [
      ['122', 122], ['+5', 5], ['-5', -5], ['007', 7], ['-0', 0], [' 12 ', 12], ['\t2', 2],
      ['1,000', 1000], ['2,147,483,647', 2147483647], ['-2,147,483,648', -2147483648],
      ['−5', -5], ['−2,147,483,648', -2147483648], ['１２３', 123], ['－１２', -12], ['１，０００', 1000],
      ['1\u2009000', 1000], ['-2\u202f147\u202f483\u202f648', -2147483648], ['1\u2009000\u202f000', 1000000],
      [`${'0'.repeat(19)}7`, 7], [`${' '.repeat(20)}5`, 5],
      // Decimal digits of other scripts: Arabic-Indic, Devanagari, and mathematical
      // bold digits, two UTF-16 units each.
      ['١٢٣', 123], ['-٢٥٦', -256], ['१,०००', 1000], ['\u{1d7cf}\u{1d7d0}', 12], [`${'٠'.repeat(19)}٧`, 7],
    ];
    for (const [text, value] of cases) {
      assert.deepEqual(parse(text, seed), { value }, JSON.stringify(text));
    }
  });

  test('refuses everything else as not a whole number', () => {
    const cases = ['abc', '1e3', '0x10', '12abc', '1.5', '- 5', '++5', '+-5', '+', '5+', '−−5', '1,00', '1,0000',
      ',100', '100,', '1,000,00', '1 000', '1\u00a0000', '1,000\u2009000', '1\u2009\u2009000', '1.000', '²', '①',
      '1_000', '١.٥', '<script>alert(1)</script>', `${'x'.repeat(30)}`];
    for (const text of cases) {
      assert.deepEqual(parse(text, seed), { error: 'form' }, JSON.stringify(text));
    }
    assert.deepEqual(parse('  ', seed), { error: 'empty' });
  });

  test('refuses a number longer than any needs as too long, and only a number', () => {
    for (const text of [`${'0'.repeat(20)}7`, `${'٠'.repeat(20)}٧`, `-${'0'.repeat(20)}`]) {
      assert.deepEqual(parse(text, seed), { error: 'long' }, JSON.stringify(text));
    }
  });

  test('names the first control or invisible character, wherever it stands', () => {
    const cases = [['\u200f5', '\u200f'], ['\u200b5', '\u200b'], ['\u202e12', '\u202e'], ['1\u00ad000', '\u00ad'],
      ['5\u0000', '\u0000'], ['1\t2', '\t'], ['\u2066-5\u2069', '\u2066'], ['abc\u200d', '\u200d']];
    for (const [text, character] of cases) {
      assert.deepEqual(parse(text, seed), { error: 'hidden', character }, JSON.stringify(text));
    }
  });

  test('refuses a whole number outside the range as such', () => {
    for (const [text, field] of [['2147483648', seed], ['-2,147,483,649', seed], ['99999999999999999999', seed],
      ['0', count], ['-1', count], ['1,000,001', count]]) {
      assert.deepEqual(parse(text, field), { error: 'range' }, text);
    }
  });

  test('says what is wrong, naming what was typed apart from the message', () => {
    const range = 'between -2,147,483,648 and 2,147,483,647';
    const said = (text, field = seed) => message(text, field, parse(text, field))
      .replaceAll('\u2068', '<').replaceAll('\u2069', '>');
    assert.equal(said(''), `Enter the seed: a whole number ${range}.`);
    assert.equal(said(' 1.5 '), 'The seed “<1.5>” is not a whole number.');
    assert.equal(said('2,147,483,648'), `The seed “<2,147,483,648>” must be ${range}.`);
    assert.equal(said('0', count), 'The number of draws “<0>” must be between 1 and 1,000,000.');
    assert.equal(said('7'.repeat(100)),
      `The seed “<${'7'.repeat(20)}…>” is too long: no whole number ${range} needs more than 20 characters.`);
    assert.equal(said(`${' '.repeat(20)}abc`), 'The seed “<abc>” is not a whole number.');
    assert.equal(said('<script>alert(1)</script>'), 'The seed “<<script>alert(1)</sc…>” is not a whole number.');
    assert.equal(said('\u202e12'), 'The seed “<\u202e12>” holds the invisible character U+202E, which no number has: type the number again.');
    assert.equal(said('1\t2', count), 'The number of draws “<1\t2>” holds the control character U+0009, which no number has: type the number again.');
    // A character beyond the first 65,536 is cut whole, not in half.
    assert.equal(said(`${'x'.repeat(19)}\u{1d7cf}\u{1d7d0}`),
      `The seed “<${'x'.repeat(19)}\u{1d7cf}…>” is not a whole number.`);
  });
});

describe('a step of the table', () => {
  const texts = (row) => row.map(({ text, note }) => (note ? `${text}\n${note}` : text));
  // Each case: the state, the modulus, the library's wrapped sum and draw, the row.
  const cases = [
    [-5, 256, -336, -80, ['1', '-5', '-336', 'no wrap', '-336 + 1 × 256', '-80']],
    [2147483647, 256, 2147483596, 204,
      ['1', '2147483647', '152471338956', '2147483596\nwrapped: 152471338956 − 35 × 2³²', '2147483596 − 8388607 × 256', '204']],
    [-2147483648, 1000, -2147483629, -629,
      ['1', '-2147483648', '-152471338989', '-2147483629\nwrapped: -152471338989 + 35 × 2³²', '-2147483629 + 2147483 × 1000', '-629']],
    // A negative modulus: the quotient truncates toward zero and multiplies that modulus.
    [-629, -1000, -44640, -640, ['1', '-629', '-44640', 'no wrap', '-44640 − 44 × (-1000)', '-640']],
    [122, -256, 8681, 233, ['1', '122', '8681', 'no wrap', '8681 + 33 × (-256)', '233']],
    [122, 0, 8681, 8681, ['1', '122', '8681', 'no wrap', 'none\nthe modulus 0 keeps the sum', '8681']],
    [122, -1, 8681, 0, ['1', '122', '8681', 'no wrap', '0\nevery remainder by -1 is 0', '0']],
  ];
  test('writes the sum, its wrap and its remainder as the arithmetic takes them', () => {
    for (const [state, modulus, wrapped, next, row] of cases) {
      assert.deepEqual(texts(step_row(1, state, modulus, wrapped, next)), row, `${state} under ${modulus}`);
    }
  });
});

describe('an axis', () => {
  const room = (labels) => 10 * Math.max(...labels.map((label) => label.length));
  test('has round ticks within its range, as many as fit', () => {
    const cases = [
      [1, 128, 600, Array.from({ length: 12 }, (_, index) => 10 * (index + 1))],
      [1, 128, 150, [50, 100]],
      // Too short for three labels, but no wider step keeps two ticks.
      [-999, 999, 70, [-500, 0, 500]],
      [-2147483648, 2147483647, 300, [-2000000000, -1000000000, 0, 1000000000, 2000000000]],
      [0, 0, 300, [0]],
      [-5, -5, 300, [-5]],
    ];
    for (const [min, max, pixels, ticks] of cases) {
      assert.deepEqual(make_axis(min, max, pixels, room, 16).ticks, ticks, `${min} to ${max}`);
    }
  });

  test('writes large round ticks in thousands or millions', () => {
    const axis = make_axis(-2147483648, 2147483647, 300, room, 16);
    assert.deepEqual(axis.labels, ['-2,000', '-1,000', '0', '1,000', '2,000']);
    assert.equal(axis.unit.words, ', in millions');
    assert.equal(make_axis(1, 1000000, 600, room, 16).unit.words, ', in thousands');
  });

  test('spaces its ticks wider for larger text', () => {
    const small = make_axis(0, 255, 200, () => 0, 16).ticks.length;
    const large = make_axis(0, 255, 200, () => 0, 40).ticks.length;
    assert.ok(large < small, `${large} ticks for large text, ${small} for small`);
  });
});

describe('the density of many points', () => {
  test('counts the points on each cell', () => {
    // Cells (x + 0.5, 3.5 - y) on a grid 3 wide and 4 high.
    const { counts, greatest } = bin(3, 4, new Int32Array([0, 0, 2, 0]), new Int32Array([0, 0, 3, 1]), 0, 0.5, 1, 3.5, 1);
    assert.deepEqual([...counts], [0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 0, 0]);
    assert.equal(greatest, 2);
    // The draw numbers 1, 2, 3 and the points from the second on.
    assert.deepEqual([...bin(3, 1, null, new Int32Array([0, 0, 0]), 1, -0.5, 1, 0.5, 1).counts], [0, 1, 1]);
  });

  test('shades more points darker, and a single one still visibly', () => {
    assert.equal(shade(0, 9, 0.3), 0);
    assert.equal(shade(1, 9, 0.3), 0.3);
    assert.ok(shade(3, 9, 0.3) > 0.3 && shade(3, 9, 0.3) < 1);
    assert.equal(shade(9, 9, 0.3), 1);
    assert.equal(shade(1, 1, 0.3), 1, 'no point shares a cell: each is drawn in full');
    const colours = palette(2, [255, 255, 255], [0, 114, 178], 0.5);
    const rgb = (word) => [word & 255, (word >>> 8) & 255, (word >>> 16) & 255, word >>> 24];
    assert.deepEqual([...colours].map(rgb), [[255, 255, 255, 255], [128, 185, 217, 255], [0, 114, 178, 255]]);
  });
});

describe('the draws', () => {
  test('repeat first where a state comes back', () => {
    assert.deepEqual(first_repeat(0, new Int32Array([0])), { draw: 1, earlier: 0 });
    assert.deepEqual(first_repeat(5, new Int32Array([1, 2, 3, 2])), { draw: 4, earlier: 2 });
    assert.equal(first_repeat(5, new Int32Array([1, 2, 3])), null);
  });

  test('lie on lines of slope 71, each 71 × state + 19 less whole multiples of the modulus', () => {
    // From 122 under 256: 233, 178, 113, 106.
    const { states } = lattice_of(122, new Int32Array([233, 178, 113, 106]));
    const draws = new Int32Array([233, 178, 113, 106]);
    assert.deepEqual(lattice_lines(states, draws, 0, 10), [33 * 256, 64 * 256, 49 * 256, 31 * 256].sort((a, b) => a - b));
    assert.deepEqual(lattice_lines(states, draws, 1, 10), [31 * 256, 49 * 256, 64 * 256]);
    assert.equal(lattice_lines(states, draws, 0, 3), null, 'more lines than drawn');
  });
});
