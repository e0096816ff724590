// Writes a screenshot of the explorer page, WIDTH pixels wide (1280 unless named),
// from the top of the page down to its table of the first draws, or, where the table
// shows each draw as a block, down to the first of them: the README's.
//
// usage: node screenshot.mjs PAGE OUTPUT.png [WIDTH]
import { launch_browser, page_address, with_page } from '#browser';

const [page_file, output, width_text = '1280'] = process.argv.slice(2);
const width = Number(width_text);
if (!page_file || !output || !Number.isInteger(width) || width <= 0) {
  console.error('usage: node screenshot.mjs PAGE OUTPUT.png [WIDTH]');
  process.exit(2);
}
const browser = await launch_browser();
try {
  await with_page(browser, page_address('', page_file), async (page) => {
    const bottom = await page.$eval('#steps', (table) => {
      const first = table.tBodies[0].rows[0];
      const stacked = getComputedStyle(first).display === 'block';
      return (stacked ? first : table).getBoundingClientRect().bottom + window.scrollY;
    });
    await page.screenshot({
      path: output,
      type: 'png',
      captureBeyondViewport: true,
      clip: { x: 0, y: 0, width, height: Math.ceil(bottom + 16) },
    });
  }, { viewport: { width, height: 800 } });
} finally {
  await browser.close();
}
