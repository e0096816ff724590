// What a person gives the page: bad input, typed or in the address; numbers written
// as people write them; typing and Enter; the address and Back; the keyboard alone;
// quick presses one after another.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  accessible_nodes, count_accessible, launch_browser, page_address, read_view, type_into, whole_tree_reason, with_page,
} from '#browser';

const int32_range = '-2,147,483,648 to 2,147,483,647';
const int32_bounds = 'between -2,147,483,648 and 2,147,483,647';
const ranges = { seed: int32_range, modulus: int32_range, count: '1 to 1,000,000' };
const good = { seed: '122', modulus: '256', count: '4' };

const bounds = { seed: int32_bounds, modulus: int32_bounds, count: 'between 1 and 1,000,000' };
const names = { seed: 'seed', modulus: 'modulus', count: 'number of draws' };

// Each bad input, with how it is bad: not a whole number ('form'), out of the range
// ('range'), too long for any number ('long'), holding a character that shows nothing
// or turns the text round ('hidden', with its code point), or nothing ('empty').
const not_whole_numbers = ['abc', '1e3', '0x10', '12abc', '1.5', '- 5', '−−5', '++5', '+-5', '+', '5+', '1,00',
  '1 000', '<script>alert(1)</script>'].map((text) => ({ text, kind: 'form' }));
const everywhere = [...not_whole_numbers, { text: '', kind: 'empty' },
  // One character more than any number needs.
  { text: `${'0'.repeat(20)}7`, kind: 'long' },
  { text: '\u200f5', kind: 'hidden', code: 'U+200F' }, { text: '\u202e12', kind: 'hidden', code: 'U+202E' }];
const bad_inputs = [
  ...['seed', 'modulus'].flatMap((field) => [...everywhere,
    ...['2147483648', '-2,147,483,649', '99999999999999999999'].map((text) => ({ text, kind: 'range' }))]
    .map((bad) => ({ field, ...bad }))),
  ...[...everywhere, ...['0', '-1', '1,000,001', '+0', '−1'].map((text) => ({ text, kind: 'range' }))]
    .map((bad) => ({ field: 'count', ...bad })),
];

// The message that `field` shows for `text`, bad as `kind`, with the control or
// invisible character `code`, and the characters that show nothing left out, as
// Firefox leaves them out of the text it shows; among them those that set what was
// typed apart from the message's direction, which a test of their own sees.
const visible = (text) => text.replace(/\p{Default_Ignorable_Code_Point}/gu, '');
function expected_message(field, text, kind, code) {
  const typed = text.trim();
  const quoted = `“${typed.length > 20 ? `${typed.slice(0, 20)}…` : typed}”`;
  return {
    empty: `Enter the ${names[field]}: a whole number ${bounds[field]}.`,
    form: `The ${names[field]} ${quoted} is not a whole number.`,
    range: `The ${names[field]} ${quoted} must be ${bounds[field]}.`,
    long: `The ${names[field]} ${quoted} is too long: no whole number ${bounds[field]} needs more than 20 characters.`,
    hidden: `The ${names[field]} ${quoted} holds the invisible character ${code}, which no number has: type the number again.`,
  }[kind];
}

let browser;
before(async () => {
  browser = await launch_browser();
});
after(() => browser?.close());

// The page shows no result at all, to the eye or to a screen reader, and only `field`
// holds a message, `expected`, which is the alert that the field refers to. Where the
// engine gives no whole accessibility tree, test `t` says what is left unchecked.
async function assert_refused(t, page, field, expected) {
  const view = await read_view(page);
  assert.deepEqual(
    [view.summary, view.cycle, view.draws, view.steps, view.plots, view.captions],
    ['', '', [], [], [], []],
    'no result is seen',
  );
  assert.equal(view.ranges[field], ranges[field]);
  assert.equal(visible(view.errors[field]), visible(expected));
  for (const other of Object.keys(ranges).filter((key) => key !== field)) {
    assert.equal(view.errors[other], '', `no message for the ${other}`);
  }
  // A screen reader finds no result, but the status that will announce the next one,
  // the three fields and the message, an alert; the field is invalid, and described
  // by its range and its message. Firefox, which answers each search of its
  // accessibility tree in about a third of a second and gives no whole tree, is
  // searched only for what tells a refusal: no plot, the status and the alert.
  if (whole_tree_reason) {
    const reached = {};
    for (const role of ['image', 'status', 'alert']) {
      reached[role] = await count_accessible(page, role);
    }
    assert.deepEqual(reached, { image: 0, status: 1, alert: 1 });
    t.diagnostic(`${whole_tree_reason}: the fields' states and descriptions are left unchecked`);
    return view;
  }
  const nodes = await accessible_nodes(page);
  const roles = ['figure', 'image', 'table', 'list', 'listitem', 'heading', 'status', 'textbox', 'alert'];
  const reached = Object.fromEntries(roles.map((role) => [role, nodes.filter((node) => node.role === role).length]));
  assert.deepEqual(reached, { figure: 0, image: 0, table: 0, list: 0, listitem: 0, heading: 3, status: 1, textbox: 3, alert: 1 });
  const boxes = nodes.filter(({ role }) => role === 'textbox');
  assert.deepEqual(boxes.map(({ invalid }) => invalid), Object.keys(ranges).map((key) => key === field));
  const box = boxes[Object.keys(ranges).indexOf(field)];
  assert.ok(box.description.includes(ranges[field]) && visible(box.description).includes(visible(expected)), `described as "${box.description}"`);
  return view;
}

// The fields that hold a message, and nothing is shown.
async function assert_refused_fields(page, fields) {
  const view = await read_view(page);
  assert.deepEqual(view.draws, []);
  assert.deepEqual(Object.keys(view.errors).filter((key) => view.errors[key] !== ''), fields);
}

const field_values = (page) => page.$$eval('input', (fields) => fields.map((field) => field.value));

// Each table's tests open pages a few at a time, each in a browser of its own (see
// launch_browser).
const at_once = { concurrency: 6 };

describe('bad input', at_once, () => {
  for (const { field, text, kind, code } of bad_inputs) {
    test(`the ${field} "${text}" in the address`, async (t) => {
      const parameters = new URLSearchParams({ ...good, [field]: text });
      await with_page(browser, page_address(`?${parameters}`), async (page) => {
        await assert_refused(t, page, field, expected_message(field, text, kind, code));
      });
    });

    test(`the ${field} "${text}" typed after a draw`, async (t) => {
      await with_page(browser, page_address('?seed=122&modulus=256&count=128'), async (page) => {
        await type_into(page, field, text);
        await page.keyboard.press('Enter');
        const view = await assert_refused(t, page, field, expected_message(field, text, kind, code));
        // The address keeps the last draw, and the field is left for the person to mend.
        assert.equal(view.query, '?seed=122&modulus=256&count=128');
        assert.equal(await page.evaluate(() => document.activeElement.id), field);
      });
    });
  }

  test('an address longer than any number is refused in a message of its first characters', async (t) => {
    const long = `${'0'.repeat(100000)}7`;
    await with_page(browser, page_address(`?seed=${long}`), (page) =>
      assert_refused(t, page, 'seed', expected_message('seed', long, 'long')));
  });

  test('no character of what was typed turns the message round', async () => {
    await with_page(browser, page_address(`?${new URLSearchParams({ seed: '\u202e12' })}`), async (page) => {
      // Where the message's first letter, the first letter after the quote and its
      // last full stop stand on the screen, from the left.
      const places = await page.$eval('#seed-error', (error) => {
        const text = error.firstChild;
        const left = (index) => {
          const range = document.createRange();
          range.setStart(text, index);
          range.setEnd(text, index + 1);
          return range.getBoundingClientRect().left;
        };
        return [0, text.data.indexOf('” holds') + 2, text.data.length - 1].map(left);
      });
      assert.ok(places[0] < places[1] && places[1] < places[2], `the message's parts stand at ${places}`);
    });
  });

  test('Back into an address of refused values puts the focus on the first of them', async () => {
    await with_page(browser, page_address('?seed=122&modulus=ten&count=0'), async (page) => {
      await type_into(page, 'modulus', '256');
      await type_into(page, 'count', '2');
      await page.keyboard.press('Enter');
      assert.deepEqual((await read_view(page)).draws, ['233', '178']);
      await page.goBack();
      await assert_refused_fields(page, ['modulus', 'count']);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'modulus');
    });
  });

  test('a refused value never goes into the address, so Back skips it', async () => {
    await with_page(browser, page_address('?seed=122&modulus=256&count=2'), async (page) => {
      await type_into(page, 'seed', '-5');
      await page.keyboard.press('Enter');
      await type_into(page, 'modulus', 'ten');
      await page.keyboard.press('Enter');
      assert.equal((await read_view(page)).query, '?seed=-5&modulus=256&count=2');
      await page.goBack();
      const view = await read_view(page);
      assert.equal(view.query, '?seed=122&modulus=256&count=2');
      assert.deepEqual(view.draws, ['233', '178']);
      assert.deepEqual(await field_values(page), ['122', '256', '2']);
    });
  });

  test('a mended field draws again and clears its message', async () => {
    await with_page(browser, page_address('?seed=1.5&modulus=256&count=2'), async (page) => {
      await type_into(page, 'seed', '122');
      await page.keyboard.press('Enter');
      const view = await read_view(page);
      assert.deepEqual(view.draws, ['233', '178']);
      assert.equal(view.plots.length, 2);
      assert.deepEqual(view.errors, { seed: '', modulus: '', count: '' });
      // The first result after the refusal is written into the status, which the
      // refusal left in place: what a screen reader announces.
      const announced = await page.$eval('[role="status"]', (status) => ({
        text: status.innerText, summary: status.contains(document.getElementById('summary')),
      }));
      assert.ok(announced.summary && announced.text.startsWith('Drew 2 numbers'), `the status says "${announced.text}"`);
      if (!whole_tree_reason) {
        const boxes = (await accessible_nodes(page)).filter(({ role }) => role === 'textbox');
        assert.deepEqual(boxes.map(({ invalid }) => invalid), [false, false, false]);
      }
    });
  });
});

describe('numbers as people write them', at_once, () => {
  // Each case: what is given, the canonical address and fields, the first draws.
  const cases = [
    { given: { seed: '+5', modulus: '256', count: '2' }, canonical: ['5', '256', '2'], draws: ['118', '205'] },
    { given: { seed: '007', modulus: '256', count: '2' }, canonical: ['7', '256', '2'], draws: ['4', '47'] },
    { given: { seed: '-007', modulus: '+0256', count: '002' }, canonical: ['-7', '256', '2'], draws: ['-222', '-127'] },
    { given: { seed: ' 122 ', modulus: '256', count: '\t2' }, canonical: ['122', '256', '2'], draws: ['233', '178'] },
    { given: { seed: '-0', modulus: '+0', count: '1' }, canonical: ['0', '0', '1'], draws: ['19'] },
    { given: { seed: `${'0'.repeat(19)}7`, modulus: '256', count: '1' }, canonical: ['7', '256', '1'], draws: ['4'] },
    // Blanks around a number do not count toward the limit.
    { given: { seed: `${' '.repeat(20)}5`, modulus: '256', count: '1' }, canonical: ['5', '256', '1'], draws: ['118'] },
    { given: { seed: '−5', modulus: '256', count: '1' }, canonical: ['-5', '256', '1'], draws: ['-80'] },
    { given: { seed: '2,147,483,647', modulus: '1,000', count: '1,000' }, canonical: ['2147483647', '1000', '1000'], draws: ['596'] },
    { given: { seed: '１２２', modulus: '２５６', count: '２' }, canonical: ['122', '256', '2'], draws: ['233', '178'] },
    { given: { seed: '١٢٢', modulus: '२५६', count: '٢' }, canonical: ['122', '256', '2'], draws: ['233', '178'] },
    { given: { seed: '−2\u202f147\u202f483\u202f648', modulus: '1\u2009000', count: '1' }, canonical: ['-2147483648', '1000', '1'], draws: ['-629'] },
  ];
  for (const { given, canonical, draws } of cases) {
    const name = JSON.stringify(Object.values(given));
    const query = `?seed=${canonical[0]}&modulus=${canonical[1]}&count=${canonical[2]}`;

    test(`${name} in the address is read, and the address written canonically`, async () => {
      await with_page(browser, page_address(`?${new URLSearchParams(given)}`), async (page) => {
        const view = await read_view(page);
        assert.deepEqual(view.draws.slice(0, draws.length), draws);
        assert.equal(view.query, query);
        assert.deepEqual(await field_values(page), canonical);
      });
    });

    test(`${name} typed is read, and the address written canonically`, async () => {
      await with_page(browser, page_address(), async (page) => {
        for (const [field, text] of Object.entries(given)) {
          await type_into(page, field, text);
        }
        await page.keyboard.press('Enter');
        const view = await read_view(page);
        assert.deepEqual(view.draws.slice(0, draws.length), draws);
        assert.equal(view.query, query);
        assert.deepEqual(await field_values(page), canonical);
      });
    });
  }

  test('the ranges are written in one style, as the counts are', async () => {
    const view = await with_page(browser, page_address('?count=1000000'), read_view);
    assert.deepEqual(view.ranges, ranges);
    assert.match(view.summary, /^Drew 1,000,000 numbers/);
  });
});

describe('typing, the address and Back', () => {
  test('the page opens on the seed 122 under 256', async () => {
    await with_page(browser, page_address(), async (page) => {
      const view = await read_view(page);
      assert.equal(view.draws.length, 128);
      assert.deepEqual(view.draws.slice(0, 2), ['233', '178']);
      assert.equal(view.query, '');
      assert.deepEqual(await field_values(page), ['122', '256', '128']);
    });
  });

  test('Enter in any field draws and updates the address, and Back returns', async () => {
    await with_page(browser, page_address('?seed=122&modulus=1000&count=2'), async (page) => {
      assert.deepEqual((await read_view(page)).draws, ['681', '370']);

      await type_into(page, 'seed', '-5');
      await page.keyboard.press('Enter');
      let view = await read_view(page);
      assert.deepEqual(view.draws, ['-336', '-837']);
      assert.equal(view.query, '?seed=-5&modulus=1000&count=2');

      await type_into(page, 'count', '1');
      await type_into(page, 'modulus', '256');
      await page.keyboard.press('Enter');
      view = await read_view(page);
      assert.deepEqual(view.draws, ['-80']);
      assert.equal(view.query, '?seed=-5&modulus=256&count=1');

      await page.goBack();
      view = await read_view(page);
      assert.equal(view.query, '?seed=-5&modulus=1000&count=2');
      assert.deepEqual(view.draws, ['-336', '-837']);
      assert.deepEqual(await field_values(page), ['-5', '1000', '2']);

      await page.goBack();
      view = await read_view(page);
      assert.deepEqual(view.draws, ['681', '370']);
      await page.goForward();
      assert.deepEqual((await read_view(page)).draws, ['-336', '-837']);
    });
  });

  test('the keyboard alone reaches every field and the button, in order', async () => {
    await with_page(browser, page_address('?seed=122&modulus=256&count=3'), async (page) => {
      const order = [];
      for (let press = 0; press < 4; ++press) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.tagName));
      }
      assert.deepEqual(order, ['seed', 'modulus', 'count', 'BUTTON']);
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      await page.keyboard.press('End');
      await page.keyboard.type('0');
      // Space on the button draws as a click does.
      await page.keyboard.press('Tab');
      await page.keyboard.press(' ');
      const view = await read_view(page);
      assert.equal(view.query, '?seed=122&modulus=256&count=30');
      assert.equal(view.draws.length, 30);
    });
  });

  test('quick presses draw once, the last request', async () => {
    await with_page(browser, page_address('?seed=122&modulus=0&count=1000000'), async (page) => {
      // Thirty presses of Enter with another seed each, faster than any frame. Each
      // draw writes the summary once.
      const redraws = await page.evaluate(async () => {
        let changes = 0;
        new MutationObserver((records) => {
          changes += records.length;
        }).observe(document.getElementById('summary'), { childList: true });
        for (let press = 1; press <= 30; ++press) {
          document.getElementById('seed').value = String(press);
          document.getElementById('inputs').requestSubmit();
        }
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done))));
        return changes;
      });
      assert.equal(redraws, 1);
      const view = await read_view(page);
      assert.equal(view.query, '?seed=30&modulus=0&count=1000000');
      assert.equal(view.draws[0], '2149');
    });
  });
});
