// axe-core, every default rule, on the page in each of its states, at 1280 and 320
// pixels wide and in the light and the dark colour scheme.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';

import { launch_browser, page_address, read_view, type_into, with_page } from '#browser';

const axe_source = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => {
  browser = await launch_browser();
});
after(() => browser?.close());

// Each state: the address it opens, then what a person does there.
const states = {
  'the first view': { query: '' },
  'a valid change': {
    query: '',
    act: async (page) => {
      await type_into(page, 'seed', '-5');
      await type_into(page, 'modulus', '1000');
      await page.keyboard.press('Enter');
    },
  },
  'a million draws': { query: '?seed=1&modulus=0&count=1000000' },
  'a refusal': {
    query: '',
    act: async (page) => {
      await type_into(page, 'seed', '1.5');
      await page.keyboard.press('Enter');
    },
  },
};

// The rules that axe finds broken, each with the elements it names.
async function axe_violations(page) {
  await read_view(page);
  // Evaluated through the browser's debugging protocol, which the page's policy does
  // not govern.
  await page.evaluate(axe_source);
  return page.evaluate(async () => {
    const { violations } = await window.axe.run(document);
    return violations.map(({ id, impact, nodes }) => `${id} (${impact}): ${nodes.map(({ target }) => target.join(' ')).join(', ')}`);
  });
}

// The runs open their pages a few at a time, each in a browser of its own.
describe('axe-core finds nothing', { concurrency: 4 }, () => {
  for (const scheme of ['light', 'dark']) {
    for (const width of [1280, 320]) {
      for (const [name, { query, act }] of Object.entries(states)) {
        test(`${name}, ${width} pixels wide, ${scheme}`, async () => {
          const found = await with_page(browser, page_address(query), async (page) => {
            await act?.(page);
            return axe_violations(page);
          }, { viewport: { width, height: 800 }, settings: { scheme } });
          assert.deepEqual(found, []);
        });
      }
    }
  }
});
