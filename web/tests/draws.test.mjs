// The page's draws: the known values, the table of the first draws step by step, and
// a sweep of seeds and moduli compared with the recurrence written here in exact
// arithmetic.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch_browser, page_address, read_view, with_page } from '#browser';

const int32_min = -2147483648;
const int32_max = 2147483647;

// The draws as the generator's contract states them, in BigInt, which neither
// overflows nor rounds: the sum 71 * state + 19 wrapped to signed 32 bits, then its
// remainder by the modulus, which BigInt's % truncates toward zero as the library's
// does. The modulus 0 leaves the sum; by -1 every remainder is 0.
function reference_draws(seed, modulus, count) {
  const divisor = BigInt(modulus);
  let state = BigInt(seed);
  const draws = [];
  for (let draw = 0; draw < count; ++draw) {
    const sum = BigInt.asIntN(32, 71n * state + 19n);
    state = divisor === 0n ? sum : sum % divisor;
    draws.push(String(state));
  }
  return draws;
}

// The page's cycle line for those draws, found by remembering every state.
function reference_cycle(seed, draws) {
  const seen = new Map([[String(seed), 0]]);
  for (const [index, value] of draws.entries()) {
    const earlier = seen.get(value);
    if (earlier !== undefined) {
      const period = index + 1 - earlier;
      return earlier === 0
        ? `Draw ${index + 1} gives the seed again: the draws repeat every ${period}.`
        : `Draw ${index + 1} gives draw ${earlier}'s value again: from draw ${earlier} on, the draws repeat every ${period}.`;
    }
    seen.set(value, index + 1);
  }
  return draws.length === 1 ? 'One draw cannot repeat.' : `No state repeats: the ${draws.length.toLocaleString('en')} draws hold no cycle.`;
}

const query = (seed, modulus, count) => `?seed=${seed}&modulus=${modulus}&count=${count}`;

let browser;
before(async () => {
  browser = await launch_browser();
});
after(() => browser?.close());

// The examples open their pages a few at a time, each in a browser of its own.
describe('known draws', { concurrency: 4 }, () => {
  const cases = [
    {
      name: 'seed 122 under 256 comes back at draw 64',
      seed: 122, modulus: 256, count: 128,
      first: ['233', '178', '113', '106', '121', '162'],
      at: { 64: '122', 65: '233' },
      cycle: 'Draw 64 gives the seed again: the draws repeat every 64.',
    },
    { name: 'a negative seed gives a negative draw', seed: -5, modulus: 256, count: 1, first: ['-80'] },
    { name: 'the largest seed wraps around', seed: int32_max, modulus: 256, count: 1, first: ['204'] },
    { name: 'a modulus that is no power of two', seed: 122, modulus: 1000, count: 2, first: ['681', '370'] },
    {
      name: 'the modulus 0 keeps the wrapped sum',
      seed: 122, modulus: 0, count: 3,
      first: ['8681', '616370', '43762289'],
      cycle: 'No state repeats: the 3 draws hold no cycle.',
    },
    { name: 'the modulus 0 from the largest seed', seed: int32_max, modulus: 0, count: 1, first: ['2147483596'] },
    {
      name: 'the modulus -1 gives 0',
      seed: 122, modulus: -1, count: 3,
      first: ['0', '0', '0'],
      cycle: "Draw 2 gives draw 1's value again: from draw 1 on, the draws repeat every 1.",
    },
    { name: 'the most negative seed', seed: int32_min, modulus: 256, count: 3, first: ['-237', '-168', '-133'] },
    { name: 'a negative modulus', seed: 122, modulus: -256, count: 3, first: ['233', '178', '113'] },
    {
      name: 'a seed that is its own successor repeats at once',
      seed: 0, modulus: -1, count: 1, first: ['0'],
      cycle: 'Draw 1 gives the seed again: the draws repeat every 1.',
    },
  ];
  for (const example of cases) {
    test(example.name, async () => {
      const view = await with_page(browser, page_address(query(example.seed, example.modulus, example.count)), read_view);
      assert.deepEqual(view.draws.slice(0, example.first.length), example.first);
      assert.equal(view.draws.length, example.count);
      for (const [draw, value] of Object.entries(example.at ?? {})) {
        assert.equal(view.draws[draw - 1], value, `draw ${draw}`);
      }
      if (example.cycle) {
        assert.equal(view.cycle, example.cycle);
      }
    });
  }
});

describe('the first draws, step by step', { concurrency: 4 }, () => {
  // Each row: draw, state, 71 × state + 19, the same wrapped to 32 bits (and how),
  // the remainder by the modulus (and how), the new state.
  const cases = [
    {
      name: 'why -5 gives -80: the remainder keeps the sign of the sum',
      seed: -5, modulus: 256, count: 1,
      rows: [['1', '-5', '-336', 'no wrap', '-336 + 1 × 256', '-80']],
    },
    {
      name: 'why 2^31 - 1 gives 204: the sum wraps to 32 bits first',
      seed: int32_max, modulus: 256, count: 2,
      rows: [
        ['1', '2147483647', '152471338956', '2147483596\nwrapped: 152471338956 − 35 × 2³²', '2147483596 − 8388607 × 256', '204'],
        ['2', '204', '14503', 'no wrap', '14503 − 56 × 256', '167'],
      ],
    },
    {
      name: 'a negative sum wraps upwards',
      seed: int32_min, modulus: 1000, count: 1,
      rows: [['1', '-2147483648', '-152471338989', '-2147483629\nwrapped: -152471338989 + 35 × 2³²', '-2147483629 + 2147483 × 1000', '-629']],
    },
    {
      name: 'the modulus 0 takes no remainder',
      seed: 122, modulus: 0, count: 2,
      rows: [
        ['1', '122', '8681', 'no wrap', 'none\nthe modulus 0 keeps the sum', '8681'],
        ['2', '8681', '616370', 'no wrap', 'none\nthe modulus 0 keeps the sum', '616370'],
      ],
    },
    {
      name: 'the modulus -1 gives 0',
      seed: 122, modulus: -1, count: 1,
      rows: [['1', '122', '8681', 'no wrap', '0\nevery remainder by -1 is 0', '0']],
    },
  ];
  for (const example of cases) {
    test(example.name, async () => {
      const view = await with_page(browser, page_address(query(example.seed, example.modulus, example.count)), read_view);
      assert.deepEqual(view.steps, example.rows);
      assert.equal(view.steps_caption, example.count === 1 ? 'The first draw' : `The first ${example.count} draws`);
    });
  }

  test('shows the first ten of more draws, each wrapped sum a draw under the modulus 0', async () => {
    const seed = -1542558677;
    const view = await with_page(browser, page_address(query(seed, 1000, 500)), read_view);
    assert.equal(view.steps.length, 10);
    assert.equal(view.steps_caption, 'The first 10 draws');
    const states = [String(seed), ...reference_draws(seed, 1000, 9)];
    for (const [index, [draw, state, exact, wrapped, , next]] of view.steps.entries()) {
      assert.equal(draw, String(index + 1));
      assert.equal(state, states[index]);
      assert.equal(exact, String(71n * BigInt(state) + 19n));
      const [sum] = reference_draws(Number(state), 0, 1);
      assert.equal(wrapped.split('\n')[0], sum === exact ? 'no wrap' : sum, `draw ${index + 1}`);
      assert.equal(next, view.draws[index]);
    }
  });
});

describe('the recurrence in exact arithmetic', () => {
  test('gives the same draws and cycles for a sweep of seeds and moduli', async () => {
    const values = [int32_min, int32_min + 1, -1542558677, -65536, -1000, -256, -5, -2, -1, 0, 1, 2, 3, 7,
      122, 255, 256, 1000, 65536, 123456789, int32_max - 1, int32_max];
    const count = 40;
    // The form takes each case as a person would give it, without reloading the page.
    const shown = await with_page(browser, page_address(), (page) => page.evaluate(async (values, count) => {
      const form = document.getElementById('inputs');
      const results = {};
      for (const seed of values) {
        for (const modulus of values) {
          document.getElementById('seed').value = String(seed);
          document.getElementById('modulus').value = String(modulus);
          document.getElementById('count').value = String(count);
          form.requestSubmit();
          await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
          results[`${seed} ${modulus}`] = {
            draws: [...document.querySelectorAll('#draws li')].map((item, index) => item.innerText.replace(`${index + 1}. `, '')),
            cycle: document.getElementById('cycle').textContent,
          };
        }
      }
      return results;
    }, values, count));
    for (const seed of values) {
      for (const modulus of values) {
        const draws = reference_draws(seed, modulus, count);
        assert.deepEqual(shown[`${seed} ${modulus}`], { draws, cycle: reference_cycle(seed, draws) }, `seed ${seed}, modulus ${modulus}`);
      }
    }
  });

  test('gives the first 1,000 of a million draws, and the page says how many it drew', async () => {
    const view = await with_page(browser, page_address(query(-1542558677, 0, 1000000)), read_view);
    assert.deepEqual(view.draws, reference_draws(-1542558677, 0, 1000));
    assert.equal(
      view.summary,
      'Drew 1,000,000 numbers from the seed -1542558677 under the modulus 0; the first 1,000 are listed.',
    );
    assert.equal(view.cycle, 'No state repeats: the 1,000,000 draws hold no cycle.');
  });

  test('finds a cycle that begins late in a million draws', async () => {
    // From this seed under 1000000 the states take 69553 draws to reach their cycle.
    const [seed, modulus] = [-1542558677, 1000000];
    const view = await with_page(browser, page_address(query(seed, modulus, 1000000)), read_view);
    assert.equal(view.cycle, "Draw 319553 gives draw 69553's value again: from draw 69553 on, the draws repeat every 250000.");
    assert.equal(view.cycle, reference_cycle(seed, reference_draws(seed, modulus, 1000000)));
  });
});
