// Writes a 1280x800 screenshot of the explorer page, as the README shows it.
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
  await with_page(browser, page_address('', page_file), (page) => page.screenshot({ path: output, type: 'png' }));
} finally {
  await browser.close();
}
