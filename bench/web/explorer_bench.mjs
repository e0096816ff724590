// What one draw costs in WebAssembly, through the page's batch call, under Node.js and
// in Chromium, beside a native benchmark's figure for the same draw when one is
// named; and how long the page takes to draw, list and plot a million draws.
//
// usage: node explorer_bench.mjs MODULE PAGE [NATIVE_BENCHMARK]
//   MODULE            the explorer's module, build/web/web/explorer_module.js
//   PAGE              the explorer page, build/web/explorer/index.html
//   NATIVE_BENCHMARK  a native pseudo_random_bench, whose figures are shown beside
//                     these
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

import { launch_browser, page_address, with_page } from '#browser';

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
  [chromium, page_times] = await with_page(browser, page_address('', page_file), async (page) => {
    const page_module = await page.evaluateHandle(() => globalThis.createExplorerModule({ print: () => {} }));
    const per_draw = await page.evaluate(measure, page_module, moduli, draws_per_run, repetitions);
    // From the submit to the next frame: drawing, finding the cycle, listing, plotting.
    const times = await page.evaluate(async () => {
      const runs = [];
      for (let run = 0; run < 5; ++run) {
        document.getElementById('seed').value = String(run + 1);
        document.getElementById('modulus').value = '0';
        document.getElementById('count').value = '1000000';
        const start = performance.now();
        document.getElementById('inputs').requestSubmit();
        await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
        runs.push(performance.now() - start);
      }
      return runs.sort((a, b) => a - b);
    });
    return [per_draw, times];
  });
} finally {
  await browser.close();
}

// The native benchmark's median for fill_array, the same fill, under each modulus, when
// one is named: its counter per_draw is in seconds.
let native = null;
if (native_benchmark) {
  const report = JSON.parse(execFileSync(native_benchmark, [
    '--benchmark_filter=^fill_array/', `--benchmark_repetitions=${repetitions}`,
    '--benchmark_report_aggregates_only=true', '--benchmark_format=json',
  ], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] }));
  native = Object.fromEntries(moduli.map((modulus) => [modulus,
    report.benchmarks.find((entry) => entry.name === `fill_array/${modulus}_median`).per_draw * 1e9]));
}

const figure = (value) => value.toFixed(2).padStart(8);
const ratio = (value, modulus) => (native ? `${(value / native[modulus]).toFixed(2)}x`.padStart(7) : '      -');
console.log(`ns per draw, median of ${repetitions} runs of ${draws_per_run.toLocaleString('en')} draws`);
console.log('modulus    native   Node.js  ratio  Chromium  ratio');
for (const modulus of moduli) {
  console.log(`${String(modulus).padEnd(7)}${native ? figure(native[modulus]) : '       -'}  ${figure(node[modulus])}${ratio(node[modulus], modulus)}  ${figure(chromium[modulus])}${ratio(chromium[modulus], modulus)}`);
}
if (!native) {
  console.log('For the native figures beside these, build the default preset and name its benchmark:');
  console.log('  cmake --preset web -DPSEUDO_RANDOM_NATIVE_BENCHMARK="$PWD/build/default/bench/pseudo_random_bench"');
}
console.log(`The page with 1,000,000 draws, from the submit to the next frame: median ${page_times[2].toFixed(0)} ms, slowest ${page_times[4].toFixed(0)} ms`);
