// What one draw costs in WebAssembly, through the page's batch call, under Node.js and
// in Chromium, beside the native benchmark's figure for the same draw; and how long
// the page takes to draw, list and plot a million draws.
//
// usage: node explorer_bench.mjs MODULE PAGE [NATIVE_BENCHMARK]
//   MODULE            the explorer's module, build/web/web/explorer_module.js
//   PAGE              the explorer page, build/web/explorer/index.html
//   NATIVE_BENCHMARK  the native pseudo_random_bench, when it has been built
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

import { launch_browser, open_page, page_address } from '../../tests/web/browser.mjs';

const moduli = [256, 1000, 0];
const draws_per_run = 10000000;
const repetitions = 5;

// Median nanoseconds per draw of `repetitions` runs of draws_per_run draws, each run
// one call. The same function runs in the page.
function measure(module, moduli, draws_per_run, repetitions) {
  const address = module._malloc(draws_per_run * 4);
  const medians = {};
  for (const modulus of moduli) {
    module._explorer_draw(122, modulus, address, draws_per_run);
    const times = [];
    for (let run = 0; run < repetitions; ++run) {
      const start = performance.now();
      module._explorer_draw(122, modulus, address, draws_per_run);
      times.push(((performance.now() - start) * 1e6) / draws_per_run);
    }
    times.sort((a, b) => a - b);
    medians[modulus] = times[Math.floor(times.length / 2)];
  }
  module._free(address);
  return medians;
}

const [module_file, page_file, native_benchmark] = process.argv.slice(2);
if (!module_file || !page_file) {
  console.error('usage: node explorer_bench.mjs MODULE PAGE [NATIVE_BENCHMARK]');
  process.exit(2);
}

const create_module = createRequire(import.meta.url)(resolve(module_file));
const node_module = await create_module({ print: () => {} });
const node = measure(node_module, moduli, draws_per_run, repetitions);

const browser = await launch_browser();
let chromium;
let page_times;
try {
  const { page, problems } = await open_page(browser, page_address('', page_file));
  const page_module = await page.evaluateHandle(() => globalThis.createExplorerModule({ print: () => {} }));
  chromium = await page.evaluate(measure, page_module, moduli, draws_per_run, repetitions);
  // From the submit to the next frame: drawing, finding the cycle, listing, plotting.
  page_times = await page.evaluate(async () => {
    const times = [];
    for (let run = 0; run < 5; ++run) {
      document.getElementById('seed').value = String(run + 1);
      document.getElementById('modulus').value = '0';
      document.getElementById('count').value = '1000000';
      const start = performance.now();
      document.getElementById('inputs').requestSubmit();
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
      times.push(performance.now() - start);
    }
    return times.sort((a, b) => a - b);
  });
  if (problems.length > 0) {
    throw new Error(`the page went wrong:\n${problems.join('\n')}`);
  }
} finally {
  await browser.close();
}

// The native benchmark's median for fill_array, the same fill, under each modulus: its
// counter per_draw is in seconds.
let native = null;
if (native_benchmark && existsSync(native_benchmark)) {
  const report = JSON.parse(execFileSync(native_benchmark, [
    '--benchmark_filter=^fill_array/', `--benchmark_repetitions=${repetitions}`,
    '--benchmark_report_aggregates_only=true', '--benchmark_format=json',
  ], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  native = Object.fromEntries(moduli.map((modulus) => [modulus,
    report.benchmarks.find((entry) => entry.name === `fill_array/${modulus}_median`).per_draw * 1e9]));
} else {
  console.log('The native benchmark was not found: build it with cmake --build --preset default.');
}

const figure = (value) => value.toFixed(2).padStart(8);
const ratio = (value, modulus) => (native ? `${(value / native[modulus]).toFixed(2)}x`.padStart(7) : '      -');
console.log(`ns per draw, median of ${repetitions} runs of ${draws_per_run.toLocaleString('en')} draws`);
console.log('modulus    native   Node.js  ratio  Chromium  ratio');
for (const modulus of moduli) {
  console.log(`${String(modulus).padEnd(7)}${native ? figure(native[modulus]) : '       -'}  ${figure(node[modulus])}${ratio(node[modulus], modulus)}  ${figure(chromium[modulus])}${ratio(chromium[modulus], modulus)}`);
}
console.log(`The page with 1,000,000 draws, from the submit to the next frame: median ${page_times[2].toFixed(0)} ms, slowest ${page_times[4].toFixed(0)} ms`);
