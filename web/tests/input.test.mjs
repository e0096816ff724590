// What a person gives the page: bad input, typed or in the address; typing and Enter;
// the address and Back; the keyboard alone.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch_browser, page_address, read_view, type_into, with_page } from '#browser';

const int32_range = '-2147483648 to 2147483647';
const ranges = { seed: int32_range, modulus: int32_range, count: '1 to 1000000' };
const good = { seed: '122', modulus: '256', count: '4' };

const not_whole_numbers = ['', 'abc', '1e3', '0x10', '12abc', '1.5', '- 5', '−5'];
const bad_inputs = [
  ...['seed', 'modulus'].flatMap((field) =>
    [...not_whole_numbers, '2147483648', '-2147483649', '99999999999999999999'].map((text) => ({ field, text }))),
  ...[...not_whole_numbers, '0', '-1', '1000001'].map((text) => ({ field: 'count', text })),
];

let browser;
before(async () => {
  browser = await launch_browser();
});
after(() => browser?.close());

// The page shows no draw, and only `field` holds a message, which names its range and
// is the alert that the field refers to.
async function assert_refused(page, field) {
  const view = await read_view(page);
  assert.deepEqual(view.draws, []);
  assert.equal(view.summary, '');
  assert.equal(view.cycle, '');
  assert.equal(view.plots_hidden, true);
  assert.ok(view.errors[field].includes(ranges[field]), `"${view.errors[field]}" names ${ranges[field]}`);
  for (const other of Object.keys(ranges).filter((key) => key !== field)) {
    assert.equal(view.errors[other], '', `no message for the ${other}`);
  }
  const alert = await page.$eval(`#${field}`, (input) => {
    const described_by = input.getAttribute('aria-describedby').split(' ');
    const message = document.getElementById(`${input.id}-error`);
    return {
      role: message.getAttribute('role'),
      referred: described_by.includes(message.id),
      invalid: input.getAttribute('aria-invalid'),
    };
  });
  assert.deepEqual(alert, { role: 'alert', referred: true, invalid: 'true' });
}

describe('bad input', () => {
  for (const { field, text } of bad_inputs) {
    test(`the ${field} "${text}" in the address`, async () => {
      const parameters = new URLSearchParams({ ...good, [field]: text });
      await with_page(browser, page_address(`?${parameters}`), async (page) => {
        await assert_refused(page, field);
      });
    });

    test(`the ${field} "${text}" typed`, async () => {
      await with_page(browser, page_address(), async (page) => {
        await type_into(page, field, text);
        await page.keyboard.press('Enter');
        await assert_refused(page, field);
        // The field is left for the person to mend.
        assert.equal(await page.evaluate(() => document.activeElement.id), field);
      });
    });
  }

  test('a mended field draws again and clears its message', async () => {
    await with_page(browser, page_address('?seed=1.5&modulus=256&count=2'), async (page) => {
      await type_into(page, 'seed', '122');
      await page.keyboard.press('Enter');
      const view = await read_view(page);
      assert.deepEqual(view.draws, ['233', '178']);
      assert.deepEqual(view.errors, { seed: '', modulus: '', count: '' });
      assert.equal(await page.$eval('#seed', (input) => input.getAttribute('aria-invalid')), 'false');
    });
  });
});

describe('typing, the address and Back', () => {
  test('the page opens on the seed 122 under 256', async () => {
    await with_page(browser, page_address(), async (page) => {
      const view = await read_view(page);
      assert.equal(view.draws.length, 128);
      assert.deepEqual(view.draws.slice(0, 2), ['233', '178']);
      assert.deepEqual(await page.$$eval('input', (fields) => fields.map((field) => field.value)), ['122', '256', '128']);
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
      assert.deepEqual(await page.$$eval('input', (fields) => fields.map((field) => field.value)), ['-5', '1000', '2']);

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
      await page.keyboard.press('Space');
      const view = await read_view(page);
      assert.equal(view.query, '?seed=122&modulus=256&count=30');
      assert.equal(view.draws.length, 30);
    });
  });
});
