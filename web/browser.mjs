// Starts Debian's Chromium or Firefox ESR headless under puppeteer-core and opens the
// explorer page in it, recording every error the page logs and every request it makes
// beyond its own file. The browser tests, the screenshot and the benchmark all use
// it, as '#browser'. BROWSER_ENGINE names the engine, chromium unless it says firefox.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { pathToFileURL } from 'node:url';

// Each engine: the environment variable that may name its program, the program's name
// on the PATH and Debian's package of it.
const engines = {
  chromium: { variable: 'CHROMIUM', program: 'chromium' },
  firefox: { variable: 'FIREFOX', program: 'firefox-esr' },
};

export const engine = process.env.BROWSER_ENGINE ?? 'chromium';
if (!(engine in engines)) {
  throw new Error(`BROWSER_ENGINE is "${engine}": it names chromium or firefox`);
}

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

// The engine's browser as its environment variable names it, else found on the PATH.
export function find_browser(name = engine) {
  const { variable, program } = engines[name];
  if (process.env[variable]) {
    return process.env[variable];
  }
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(folder, program);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error(`${program} not found (Debian: ${program}): install it, or name it in ${variable}`);
}

// Firefox's preferences for what a page is shown with (see with_page), which in
// Firefox hold for the whole browser from its start: WebDriver BiDi can neither
// emulate a media feature nor a font size, nor turn JavaScript off, for one page.
function firefox_preferences({ scheme = 'light', forced_colours = false, font_size = 16, javascript = true }) {
  return {
    // 0 dark, 1 light.
    'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1,
    // 2: the page's colours always give way to the system's, as forced colours do.
    'browser.display.document_color_use': forced_colours ? 2 : 0,
    'font.size.variable.x-western': font_size,
    'javascript.enabled': javascript,
  };
}

// A headless Chromium with a profile of its own that reaches for no network service;
// the profile is removed when the browser closes.
async function launch_chromium(puppeteer) {
  const profile = mkdtempSync(join(tmpdir(), 'explorer-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: find_browser('chromium'),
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

// A headless Firefox through WebDriver BiDi, in a fresh profile of puppeteer's that
// turns off its updates and network services, with the preferences of `settings`.
function launch_firefox(puppeteer, settings = {}) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: find_browser('firefox'),
    headless: true,
    extraPrefsFirefox: firefox_preferences(settings),
  });
}

// The browser of the engine. with_page opens each page in a browser that shows no
// other page, so that pages opened at once do not wait on one another as the tabs of
// one browser do: this one, or another started when none is free, all of them closed
// with this one. In Firefox that browser is one started with the page's settings,
// which it takes from preferences read at its start (see firefox_preferences).
export async function launch_browser() {
  const puppeteer = await load_puppeteer();
  const launch = (settings) => (engine === 'chromium' ? launch_chromium(puppeteer) : launch_firefox(puppeteer, settings));
  const key_of = (settings) => (engine === 'chromium' ? '' : JSON.stringify(firefox_preferences(settings)));
  const browser = await launch({});
  // For each key of settings, the browsers started with them and whether each is busy.
  const started = new Map([[key_of({}), [{ browser: Promise.resolve(browser), busy: false }]]]);
  browser.take_free = (settings) => {
    const key = key_of(settings);
    if (!started.has(key)) {
      started.set(key, []);
    }
    const browsers = started.get(key);
    let free = browsers.find(({ busy }) => !busy);
    if (!free) {
      free = { browser: launch(settings), busy: false };
      browsers.push(free);
    }
    free.busy = true;
    return { browser: free.browser, release: () => { free.busy = false; } };
  };
  const close = browser.close.bind(browser);
  browser.close = async () => {
    const others = [...started.values()].flat().slice(1);
    await Promise.all(others.map(async (other) => (await other.browser).close()));
    await close();
  };
  return browser;
}

// Shows `page` with `settings` in Chromium, through its debugging protocol, since
// puppeteer names neither forced colours nor the default font size.
async function apply_chromium_settings(page, { scheme, forced_colours, font_size, javascript = true }) {
  const session = await page.createCDPSession();
  const features = [];
  if (scheme) {
    features.push({ name: 'prefers-color-scheme', value: scheme });
  }
  if (forced_colours !== undefined) {
    features.push({ name: 'forced-colors', value: forced_colours ? 'active' : 'none' });
  }
  if (features.length > 0) {
    await session.send('Emulation.setEmulatedMedia', { features });
  }
  if (font_size) {
    await session.send('Page.setFontSizes', { fontSizes: { standard: font_size } });
  }
  await page.setJavaScriptEnabled(javascript);
}

// Turns forced colours on in a page that is open: Chromium only, since Firefox
// takes them from a preference read at its start (see firefox_preferences).
export function turn_forced_colours_on(page) {
  return apply_chromium_settings(page, { forced_colours: true });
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

// Opens `address` in a new tab, shown with `settings` ({ scheme: 'light' or 'dark',
// forced_colours, font_size: the default font size in pixels, javascript }), set up by
// `setup(page)`, with `before` run in it ahead of the page's own scripts, waits until
// `ready` holds in the page (by default, until the page has run the program; not at
// all when JavaScript is off), runs `body(page, problems)` and closes the tab, whatever
// happens. Fails when `problems` (see watch) is not empty at the end: `body` takes out
// of it what it expects. Returns what `body` returns.
export async function with_page(browser, address, body, {
  viewport = { width: 1280, height: 800 },
  settings = {},
  before = null,
  setup = null,
  ready = () => document.getElementById('demo').textContent !== '',
} = {}) {
  const taken = browser.take_free(settings);
  const page = await (await taken.browser).newPage();
  const problems = [];
  let result;
  try {
    await page.setViewport(viewport);
    if (engine === 'chromium' && Object.keys(settings).length > 0) {
      await apply_chromium_settings(page, settings);
    }
    await setup?.(page);
    if (before) {
      await page.evaluateOnNewDocument(before);
    }
    watch(page, address, problems);
    await page.goto(address);
    if (settings.javascript !== false) {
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
    taken.release();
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
// what a screen reader can reach. Chromium only: Firefox's WebDriver BiDi finds the
// tree's nodes by role and name (see count_accessible) but gives neither the tree,
// nor a node's description or state.
export const whole_tree_reason = engine === 'firefox'
  ? "Firefox's WebDriver BiDi gives no accessibility tree, nor a node's description or state"
  : false;
export async function accessible_nodes(page) {
  const nodes = [];
  const walk = (node) => {
    nodes.push({ role: node.role, name: node.name ?? '', description: node.description ?? '', invalid: node.invalid === 'true' });
    (node.children ?? []).forEach(walk);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }));
  return nodes;
}

// How many nodes of the page's accessibility tree have the role `role` and, when
// given, the name `name`, as the browser computes them: in both engines.
export async function count_accessible(page, role, name) {
  const quote = name?.includes('"') ? "'" : '"';
  const named = name === undefined ? '' : `[name=${quote}${name}${quote}]`;
  return (await page.$$(`::-p-aria(${named}[role="${role}"])`)).length;
}

// Replaces what `id` holds by typing `text` into it, as a person does.
export async function type_into(page, id, text) {
  await page.click(`#${id}`);
  // Selects the field's whole text, which a triple click does in Chromium only.
  await page.$eval(`#${id}`, (field) => field.select());
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}
