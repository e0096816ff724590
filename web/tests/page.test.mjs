// The page as a whole: the program's four lines, the page alone in another folder and
// behind a static web server, the plots, and a screen from 320 pixels wide.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch_browser, page_address, read_view, with_page } from '#browser';

let browser;
before(async () => {
  browser = await launch_browser();
});
after(() => browser?.close());

// How many pixels of each canvas have the points' colour.
function plotted_pixels(page) {
  return page.$$eval('canvas', (canvases) =>
    canvases.map((canvas) => {
      const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      let count = 0;
      for (let offset = 0; offset < data.length; offset += 4) {
        count += data[offset] === 0x00 && data[offset + 1] === 0x72 && data[offset + 2] === 0xb2 ? 1 : 0;
      }
      return count;
    }));
}

describe('the page', () => {
  test("shows the program's four lines", async () => {
    const expected = readFileSync(process.env.EXPECTED_OUTPUT, 'utf8');
    await with_page(browser, page_address(), async (page) => {
      assert.equal(await page.$eval('#demo', (demo) => demo.textContent), expected);
    });
  });

  describe('copied alone to another folder', () => {
    let folder;
    let server;
    before(async () => {
      folder = mkdtempSync(join(tmpdir(), 'explorer-page-'));
      copyFileSync(process.env.EXPLORER_PAGE, join(folder, 'index.html'));
      // A static server of that folder's one file, on the loopback address only.
      const page = readFileSync(join(folder, 'index.html'));
      server = createServer((request, response) => {
        if (new URL(request.url, 'http://localhost').pathname === '/index.html') {
          response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' }).end(page);
        } else {
          response.writeHead(404).end();
        }
      });
      await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    });
    after(() => {
      server?.close();
      rmSync(folder, { recursive: true, force: true });
    });

    const query = '?seed=122&modulus=256&count=64';
    for (const [name, address] of [
      ['works from file://', () => page_address(query, join(folder, 'index.html'))],
      ['works from a static web server', () => `http://127.0.0.1:${server.address().port}/index.html${query}`],
    ]) {
      test(name, async () => {
        await with_page(browser, address(), async (page) => {
          const view = await read_view(page);
          assert.deepEqual(view.draws.slice(0, 3), ['233', '178', '113']);
          assert.equal(view.draws[63], '122');
        });
      });
    }
  });

  test('plots a million draws and lists the first 1,000', async () => {
    await with_page(browser, page_address('?seed=1&modulus=0&count=1000000'), async (page) => {
      assert.equal((await read_view(page)).draws.length, 1000);
      const [sequence, lattice] = await plotted_pixels(page);
      assert.ok(sequence > 10000 && lattice > 10000, `plotted pixels: ${sequence} and ${lattice}`);
    });
  });

  test('announces the results to screen readers', async () => {
    await with_page(browser, page_address(), async (page) => {
      const live = await page.$$eval('#summary, #cycle', (parts) =>
        parts.map((part) => part.closest('[aria-live]')?.getAttribute('aria-live')));
      assert.deepEqual(live, ['polite', 'polite']);
      const labels = await page.$$eval('canvas', (canvases) =>
        canvases.map((canvas) => [canvas.getAttribute('role'), canvas.getAttribute('aria-label') ?? '']));
      for (const [role, label] of labels) {
        assert.equal(role, 'img');
        assert.match(label, /128/);
      }
    });
  });

  for (const viewport of [{ width: 320, height: 640 }, { width: 1280, height: 800 }]) {
    test(`fits a screen ${viewport.width} pixels wide`, async () => {
      await with_page(browser, page_address(), async (page) => {
        const layout = await page.evaluate(() => ({
          width: document.documentElement.scrollWidth,
          right: Math.max(...[...document.querySelectorAll('input, button, canvas, pre')]
            .map((element) => element.getBoundingClientRect().right)),
        }));
        assert.ok(layout.width <= viewport.width, `the page is ${layout.width} pixels wide`);
        assert.ok(layout.right <= viewport.width, `an element ends at ${layout.right}`);
        const [sequence, lattice] = await plotted_pixels(page);
        assert.ok(sequence > 0 && lattice > 0, `plotted pixels: ${sequence} and ${lattice}`);
      }, { viewport });
    });
  }
});
