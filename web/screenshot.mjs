// Writes the README's screenshot of the explorer page: 1280 pixels wide, from the top
// of the page down to its table of the first draws.
//
// usage: node screenshot.mjs PAGE OUTPUT.png
import { launch_browser, page_address, with_page } from '#browser';

const [page_file, output] = process.argv.slice(2);
if (!page_file || !output) {
  console.error('usage: node screenshot.mjs PAGE OUTPUT.png');
  process.exit(2);
}
const browser = await launch_browser();
try {
  await with_page(browser, page_address('', page_file), async (page) => {
    const bottom = await page.$eval('#steps', (table) => table.getBoundingClientRect().bottom + window.scrollY);
    await page.screenshot({
      path: output,
      type: 'png',
      captureBeyondViewport: true,
      clip: { x: 0, y: 0, width: 1280, height: Math.ceil(bottom + 16) },
    });
  });
} finally {
  await browser.close();
}
