// The page as a whole: the program's four lines, the page alone in another folder and
// behind a static web server, a million draws, screen readers, screens from 320
// pixels wide, the footer, JavaScript turned off, and the Content-Security-Policy.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { accessible_nodes, count_accessible, engine, launch_browser, page_address, read_view, whole_tree_reason, with_page } from '#browser';

const viewports = [{ width: 320, height: 640 }, { width: 1280, height: 800 }];

let browser;
before(async () => {
  browser = await launch_browser();
});
after(() => browser?.close());

// How many pixels of each canvas are bluish, as the points are, however shaded.
function plotted_pixels(page) {
  return page.$$eval('canvas', (canvases) =>
    canvases.map((canvas) => {
      const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      let count = 0;
      for (let offset = 0; offset < data.length; offset += 4) {
        count += data[offset + 2] - data[offset] > 40 ? 1 : 0;
      }
      return count;
    }));
}

// The tests open their pages a few at a time, each in a browser of its own.
describe('the page', { concurrency: 4 }, () => {
  for (const viewport of viewports) {
    test(`shows the program's four lines, ${viewport.width} pixels wide, wrapping only what does not fit`, async () => {
      const expected = readFileSync(process.env.EXPECTED_OUTPUT, 'utf8');
      await with_page(browser, page_address(), async (page) => {
        assert.equal(await page.$eval('#demo', (demo) => demo.textContent), expected);
        // The screen lines that each written line takes, the empty one left out, and
        // whether any of them leaves the block.
        const { screen_lines, overflows } = await page.$eval('#demo', (demo) => {
          const text = demo.firstChild;
          const lines = [];
          let start = 0;
          for (const line of text.data.split('\n').slice(0, -1)) {
            if (line !== '') {
              const range = document.createRange();
              range.setStart(text, start);
              range.setEnd(text, start + line.length);
              lines.push(new Set([...range.getClientRects()].map((box) => Math.round(box.top))).size);
            }
            start += line.length + 1;
          }
          return { screen_lines: lines, overflows: demo.scrollWidth > demo.clientWidth };
        });
        assert.equal(overflows, false, 'a line leaves the block');
        if (viewport.width === 1280) {
          assert.deepEqual(screen_lines, [1, 1, 1]);
        } else {
          assert.ok(screen_lines[0] > 1, 'the banner wraps');
        }
      }, { viewport });
    });
  }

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
        const view = await with_page(browser, address(), read_view);
        assert.deepEqual(view.draws.slice(0, 3), ['233', '178', '113']);
        assert.equal(view.draws[63], '122');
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

  test('names each figure and each plot to screen readers', async () => {
    await with_page(browser, page_address(), async (page) => {
      const images = [
        'Plot of the 128 draws against their number. Draw 64 gives the seed again: the draws repeat every 64.',
        'Plot of each of the 128 states against the next, on 41 parallel lines of slope 71.',
      ];
      const found = [];
      for (const [role, name] of [['figure', 'The draws in order'], ['figure', 'Each state against the next'],
        ['image', images[0]], ['image', images[1]]]) {
        found.push(`${role} "${name}": ${await count_accessible(page, role, name)}`);
      }
      assert.deepEqual(found, ['figure "The draws in order": 1', 'figure "Each state against the next": 1',
        `image "${images[0]}": 1`, `image "${images[1]}": 1`]);
    });
  });

  test('describes each plot by its caption', { skip: whole_tree_reason }, async () => {
    await with_page(browser, page_address(), async (page) => {
      const { captions } = await read_view(page);
      const images = (await accessible_nodes(page)).filter(({ role }) => role === 'image');
      assert.deepEqual(images.map(({ description }) => description), captions);
    });
  });

  // Each screen, and, just above 60rem (960 pixels), where the table of steps stops
  // showing each draw as a block, the draws that need the widest columns; at 320
  // pixels, the widest draws, also in a default font twice the usual size.
  const widest = '?seed=-2147483648&modulus=-2147483648&count=10';
  const screens = [...viewports.map((viewport) => ({ viewport, query: '' })),
    { viewport: { width: 961, height: 800 }, query: widest },
    { viewport: viewports[0], query: '?seed=1&modulus=0&count=1000' },
    { viewport: viewports[0], query: '?seed=1&modulus=0&count=1000', font_size: 32 },
    { viewport: viewports[0], query: widest, font_size: 32 }];
  for (const { viewport, query, font_size } of screens) {
    test(`fits a screen ${viewport.width} pixels wide${query && `, showing ${query}`}${font_size ? `, in a ${font_size}-pixel font` : ''}`, async () => {
      await with_page(browser, page_address(query), async (page) => {
        const layout = await page.evaluate(() => ({
          // The listed draws that break, or stand on another line than their number.
          wrapped: [...document.querySelectorAll('#draws li')].filter((item) => {
            const range = document.createRange();
            range.selectNodeContents(item.lastChild);
            const [number, ...more] = range.getClientRects();
            const index = item.firstChild.getBoundingClientRect();
            return more.length > 0 || number.top >= index.bottom || index.top >= number.bottom;
          }).map((item) => item.textContent),
          stacked: getComputedStyle(document.querySelector('#steps tbody tr')).display === 'block',
          width: document.documentElement.scrollWidth,
          // Every box, down to each cell of the table of steps, but the table's
          // headings where a narrow screen hides them from the eye (each cell then
          // shows its own) in a box of one pixel.
          right: Math.max(...[...document.querySelectorAll('body *')]
            .filter((element) => !element.closest('thead') || element.closest('thead').getBoundingClientRect().width > 1)
            .map((element) => element.getBoundingClientRect().right)),
        }));
        assert.deepEqual(layout.wrapped, [], 'a draw is split from its number');
        assert.ok(layout.width <= viewport.width, `the page is ${layout.width} pixels wide`);
        assert.ok(layout.right <= viewport.width, `an element ends at ${layout.right}`);
        assert.equal(layout.stacked, viewport.width < 961, 'each draw is a block on a narrow screen only');
        const [sequence, lattice] = await plotted_pixels(page);
        assert.ok(sequence > 0 && lattice > 0, `plotted pixels: ${sequence} and ${lattice}`);
      }, { viewport, settings: font_size ? { font_size } : {} });
    });
  }

  test('names the program, its version, its license and its source in the footer', async () => {
    const footer = await with_page(browser, page_address(), (page) => page.$eval('footer', (part) => part.innerText));
    assert.ok(footer.includes(process.env.PROGRAM), `"${footer}" names ${process.env.PROGRAM}`);
    assert.ok(footer.includes('MIT License'), `"${footer}" names the license`);
    assert.ok(footer.includes(process.env.SOURCE_TARBALL), `"${footer}" names ${process.env.SOURCE_TARBALL}`);
  });

  test('says that it needs JavaScript when JavaScript is off, and shows nothing empty', async () => {
    const seen = await with_page(browser, page_address(), (page) => page.evaluate(() =>
      ['noscript p', 'main', 'footer'].map((selector) => {
        const part = document.querySelector(selector);
        return part.checkVisibility() && part.getClientRects().length > 0 ? part.innerText.trim() : null;
      })), { settings: { javascript: false } });
    assert.match(seen[0], /^This page needs JavaScript/);
    assert.equal(seen[1], null, 'the explorer is hidden');
    assert.match(seen[2], /MIT License/);
  });
});

describe('every reader', { concurrency: 4 }, () => {
  test('says that it needs WebAssembly when the browser has none, and throws nothing', async () => {
    const seen = await with_page(browser, page_address(), (page) => page.evaluate(() =>
      ['#needs-webassembly', 'main', 'footer'].map((selector) => {
        const part = document.querySelector(selector);
        return part.checkVisibility() && part.getClientRects().length > 0 ? part.innerText.trim() : null;
      })), {
      before: () => {
        delete globalThis.WebAssembly;
      },
      ready: () => document.body.dataset.state !== 'loading',
    });
    assert.match(seen[0], /^This page needs WebAssembly/);
    assert.equal(seen[1], null, 'the explorer is hidden');
    assert.match(seen[2], /MIT License/);
  });

  // Layout shifts are measured by Chromium alone.
  const no_layout_shifts = engine === 'firefox' && 'Firefox does not report layout shifts to the page';
  for (const viewport of viewports) {
    test(`moves nothing on the screen while it loads, ${viewport.width} pixels wide`, { skip: no_layout_shifts }, async () => {
      const shifts = await with_page(browser, page_address(), (page) => page.evaluate(async () => {
        await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
        return window.layout_shifts;
      }), {
        viewport,
        before: () => {
          window.layout_shifts = [];
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
              window.layout_shifts.push(entry.value);
            }
          }).observe({ type: 'layout-shift', buffered: true });
        },
      });
      assert.deepEqual(shifts, []);
    });
  }

  test('shows each draw of the table as a block of its own on a narrow screen, a table still', async () => {
    await with_page(browser, page_address('?seed=2147483647&modulus=-1000&count=3'), async (page) => {
      const layout = await page.$eval('#steps', (table) => ({
        overflows: table.scrollWidth > table.clientWidth,
        // Each row's cells, the heading that names it on the screen (without the
        // empty text that it gives screen readers), then its text.
        rows: [...table.tBodies[0].rows].map((row) => [...row.cells].map((cell) =>
          `${getComputedStyle(cell, '::before').content.replace(/ \/ ""$/, '')
            // Firefox gives the rule's attr() rather than the text it makes.
            .replace('attr(data-label)', JSON.stringify(cell.dataset.label))}: ${cell.innerText.replace('\n', ' / ')}`)),
        tops: [...table.tBodies[0].rows[0].cells].map((cell) => cell.getBoundingClientRect().top),
      }));
      assert.equal(layout.overflows, false);
      assert.deepEqual(layout.rows[0], [
        '"Draw": 1',
        '"State": 2147483647',
        '"71 × state + 19": 152471338956',
        '"Wrapped to 32 bits": 2147483596 / wrapped: 152471338956 − 35 × 2³²',
        '"Remainder by -1000": 2147483596 + 2147483 × (-1000)',
        '"New state": 596',
      ]);
      assert.ok(layout.tops.every((top, index) => index === 0 || top > layout.tops[index - 1]), 'the cells stand one below another');
      // A screen reader still finds a table, whose cells it names by their columns'
      // own headings, not again by those the screen shows.
      const found = [];
      for (const [role, name] of [['table'], ['columnheader', 'State'], ['columnheader', '71 × state + 19'],
        ['rowheader', '1'], ['cell', '152471338956']]) {
        found.push(`${role} ${name ?? ''}: ${await count_accessible(page, role, name)}`);
      }
      assert.deepEqual(found, ['table : 1', 'columnheader State: 1', 'columnheader 71 × state + 19: 1', 'rowheader 1: 1',
        'cell 152471338956: 1']);
    }, { viewport: { width: 320, height: 640 } });
  });

  // The colours of the page and of its plots: the page's background, the plots' paper
  // (a corner of each), whether the plots hold pixels unlike their paper, and the
  // Draw button's border.
  function read_colours(page) {
    return page.evaluate(async () => {
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
      const button = getComputedStyle(document.querySelector('button'));
      return {
        background: getComputedStyle(document.documentElement).backgroundColor,
        plots: [...document.querySelectorAll('canvas')].map((canvas) => {
          const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
          let unlike = 0;
          for (let offset = 0; offset < data.length; offset += 4) {
            unlike += [0, 1, 2].some((channel) => data[offset + channel] !== data[channel]) ? 1 : 0;
          }
          return { paper: `rgb(${data[0]}, ${data[1]}, ${data[2]})`, unlike };
        }),
        button_border: `${button.borderTopWidth} ${button.borderTopStyle} ${button.borderTopColor}`,
        button_colours: [button.color, button.backgroundColor],
      };
    });
  }

  test('takes the dark colour scheme, plots and all', async () => {
    const colours = await with_page(browser, page_address(), read_colours, {
      settings: { scheme: 'dark' },
    });
    assert.equal(colours.background, 'rgb(18, 20, 23)');
    for (const { paper, unlike } of colours.plots) {
      assert.equal(paper, colours.background);
      assert.ok(unlike > 1000, `${unlike} pixels drawn`);
    }
  });

  test('keeps the button\'s border and the plots in forced colours, in the system\'s colours', async () => {
    const colours = await with_page(browser, page_address(), read_colours, { settings: { forced_colours: true } });
    assert.match(colours.button_border, /^2px solid rgb\(/);
    assert.notEqual(colours.button_border.replace(/^2px solid /, ''), colours.button_colours[1]);
    for (const { paper, unlike } of colours.plots) {
      assert.equal(paper, colours.background);
      assert.ok(unlike > 1000, `${unlike} pixels drawn`);
    }
  });
});

describe('a refused field', () => {
  // A field's border and outline, their colours left out: the width of each side's
  // border, and of the outline where one shows.
  const frame = (page, id) => page.$eval(`#${id}`, (field) => {
    const style = getComputedStyle(field);
    return {
      sides: ['Top', 'Right', 'Bottom', 'Left'].map((side) => parseFloat(style[`border${side}Width`])),
      outline: style.outlineStyle === 'none' ? 0 : parseFloat(style.outlineWidth),
    };
  });
  // A ring of one width all round, as a focus ring or a thicker border is, differs
  // from another by its colour and width alone; a bar on one side differs in shape.
  const has_bar = ({ sides }) => Math.max(...sides) >= 2 * Math.min(...sides);
  for (const settings of [{ scheme: 'light' }, { scheme: 'dark' }, { forced_colours: true }]) {
    test(`looks unlike a focused one by more than colour, ${settings.scheme ?? 'in forced colours'}`, async () => {
      await with_page(browser, page_address('?seed=ten'), async (page) => {
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'modulus');
        const focused = await frame(page, 'modulus');
        assert.ok(focused.outline > 0 && !has_bar(focused), `the focused field: ${JSON.stringify(focused)}`);
        const refused = await frame(page, 'seed');
        assert.ok(has_bar(refused), `the refused field: ${JSON.stringify(refused)}`);
      }, { settings });
    });
  }
});

describe('the Content-Security-Policy', () => {
  test('allows no inline script but the page\'s own', async () => {
    const policy = await with_page(browser, page_address(), (page) =>
      page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content));
    const scripts = policy.split(';').map((part) => part.trim()).find((part) => part.startsWith('script-src '));
    assert.ok(scripts, `"${policy}" has a script-src`);
    assert.doesNotMatch(scripts, /'unsafe-inline'|'unsafe-eval'|\*/);
  });

  // Each way that an injected script would run: a script element, an event handler
  // in markup, and a javascript: address.
  const injections = {
    'a script element': () => {
      const script = document.createElement('script');
      script.textContent = 'window.injected = true;';
      document.body.append(script);
    },
    'an event handler in markup': () => {
      document.body.insertAdjacentHTML('beforeend', '<button id="injected" onclick="window.injected = true">x</button>');
      document.getElementById('injected').click();
    },
    'a javascript: address': () => {
      document.body.insertAdjacentHTML('beforeend', '<a id="injected" href="javascript:window.injected = true">x</a>');
      document.getElementById('injected').click();
    },
  };
  for (const [name, inject] of Object.entries(injections)) {
    test(`blocks ${name}`, async () => {
      await with_page(browser, page_address(), async (page, problems) => {
        await page.evaluate(() => {
          window.violations = [];
          document.addEventListener('securitypolicyviolation', (event) => window.violations.push(event.effectiveDirective));
        });
        await page.evaluate(inject);
        await page.evaluate(() => new Promise((done) => setTimeout(done, 100)));
        const outcome = await page.evaluate(() => ({ ran: window.injected === true, violations: window.violations }));
        assert.equal(outcome.ran, false, 'the injected script ran');
        assert.ok(outcome.violations.length > 0, 'the browser reports no violation');
        // Chromium logs each blocked script as an error, Firefox reports it as thrown,
        // which is expected here.
        const logged = problems.filter((problem) => /Content.Security.Policy/.test(problem));
        assert.ok(logged.length > 0, `logged: ${problems.join('; ')}`);
        problems.splice(0, problems.length, ...problems.filter((problem) => !logged.includes(problem)));
      });
    });
  }
});
