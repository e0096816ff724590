// Starts Debian's Chromium headless under puppeteer-core and opens the explorer page
// in it, recording every error the page logs and every request it makes beyond its
// own file. The browser tests, the screenshot and the benchmark all use it, as
// '#browser'.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { pathToFileURL } from 'node:url';

// puppeteer-core, which never downloads a browser of its own.
async function load_puppeteer() {
  try {
    return (await import('puppeteer-core')).default;
  } catch (error) {
    throw new Error(
      `puppeteer-core is missing (${error.message}): run npm ci at the top of the source (npm is in Debian's package npm)`,
    );
  }
}

// The browser named by the environment variable CHROMIUM, else chromium on the PATH.
export function find_chromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(folder, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('chromium not found (Debian: chromium): install it, or name it in CHROMIUM');
}

// A headless Chromium with a profile of its own that reaches for no network service;
// the profile is removed when the browser closes.
export async function launch_browser() {
  const puppeteer = await load_puppeteer();
  const profile = mkdtempSync(join(tmpdir(), 'explorer-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: find_chromium(),
    headless: true,
    userDataDir: profile,
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      // Chromium's sandbox refuses to start as root.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The address of the explorer page built by the web build, with `query` appended.
export function page_address(query = '', page = process.env.EXPLORER_PAGE) {
  if (!page) {
    throw new Error('EXPLORER_PAGE names no page: run the tests through CTest');
  }
  return `${pathToFileURL(page).href}${query}`;
}

// Collects on `problems` what the page must never do: log an error or a warning,
// throw, or request anything but its own file and the data: URL of its module.
function watch(page, address, problems) {
  const own_file = address.replace(/[?#].*$/, '');
  page.on('console', (entry) => {
    if (entry.type() === 'error' || entry.type() === 'warn') {
      problems.push(`console ${entry.type()}: ${entry.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('request', (request) => {
    const url = request.url();
    if (url.replace(/[?#].*$/, '') !== own_file && !url.startsWith('data:')) {
      problems.push(`request: ${url}`);
    }
  });
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url().slice(0, 80)}`));
}

// Opens `address` in a new tab, set up by `setup(page)`, with `before` run in it
// ahead of the page's own scripts, waits until `ready` holds in the page (by default, until the page has run
// the program; not at all when JavaScript is off), runs `body(page, problems)` and
// closes the tab, whatever happens. Fails when `problems` (see watch) is not empty at
// the end: `body` takes out of it what it expects. Returns what `body` returns.
export async function with_page(browser, address, body, {
  viewport = { width: 1280, height: 800 },
  javascript = true,
  before = null,
  setup = null,
  ready = () => document.getElementById('demo').textContent !== '',
} = {}) {
  const page = await browser.newPage();
  const problems = [];
  let result;
  try {
    await page.setViewport(viewport);
    await page.setJavaScriptEnabled(javascript);
    await setup?.(page);
    if (before) {
      await page.evaluateOnNewDocument(before);
    }
    watch(page, address, problems);
    await page.goto(address);
    if (javascript) {
      await page.waitForFunction(ready);
    }
    result = await body(page, problems);
  } catch (error) {
    if (problems.length > 0) {
      error.message += `\nThe page also went wrong:\n${problems.join('\n')}`;
    }
    throw error;
  } finally {
    await page.close();
  }
  if (problems.length > 0) {
    throw new Error(`the page went wrong:\n${problems.join('\n')}`);
  }
  return result;
}

// What a person sees on the page once the frame that a request waits for is painted:
// the texts of the results, of each field's range and message, the listed draws, the
// rows of the table of steps, the plots and their captions, and the address's query.
// What is not rendered, or not visible, is left out: an empty text, or no item.
export function read_view(page) {
  return page.evaluate(async () => {
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
    const seen = (node) =>
      node.checkVisibility({ opacityProperty: true, visibilityProperty: true }) && node.getClientRects().length > 0;
    const all = (selector) => [...document.querySelectorAll(selector)].filter(seen);
    const text = (id) => all(`#${id}`).map((node) => node.innerText).join('');
    const per_field = (suffix) => Object.fromEntries(['seed', 'modulus', 'count'].map((key) => [key, text(`${key}-${suffix}`)]));
    return {
      summary: text('summary'),
      cycle: text('cycle'),
      // Each item reads "1. 233": its number, then the draw.
      draws: all('#draws li').map((item, index) => item.innerText.replace(new RegExp(`^${index + 1}\\. `), '')),
      steps: all('#steps tbody tr').map((row) => [...row.cells].map((cell) => cell.innerText)),
      steps_caption: text('steps-caption'),
      plots: all('canvas').map((canvas) => canvas.id),
      captions: all('figcaption').map((caption) => caption.innerText),
      errors: per_field('error'),
      ranges: per_field('range'),
      query: window.location.search,
    };
  });
}

// The nodes of the page's accessibility tree, as { role, name, description, invalid }:
// what a screen reader can reach.
export async function accessible_nodes(page) {
  const nodes = [];
  const walk = (node) => {
    nodes.push({ role: node.role, name: node.name ?? '', description: node.description ?? '', invalid: node.invalid === 'true' });
    (node.children ?? []).forEach(walk);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }));
  return nodes;
}

// Replaces what `id` holds by typing `text` into it, as a person does.
export async function type_into(page, id, text) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}
