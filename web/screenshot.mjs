// Writes a 1280x800 screenshot of the explorer page, as the README shows it.
//
// usage: node screenshot.mjs PAGE OUTPUT.png
import { launch_browser, open_page, page_address } from '../tests/web/browser.mjs';

const [page_file, output] = process.argv.slice(2);
if (!page_file || !output) {
  console.error('usage: node screenshot.mjs PAGE OUTPUT.png');
  process.exit(2);
}
const browser = await launch_browser();
try {
  const { page, problems } = await open_page(browser, page_address('', page_file));
  await page.screenshot({ path: output, type: 'png' });
  if (problems.length > 0) {
    throw new Error(`the page went wrong:\n${problems.join('\n')}`);
  }
} finally {
  await browser.close();
}
