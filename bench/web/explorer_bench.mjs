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

// Milliseconds from the submit of a million draws under each modulus to the painted
// frame that shows them, `runs` times each, sorted; and from the first of thirty
// presses of Enter to the frame painted after the last.
async function time_page(page, moduli, runs) {
  const times = await page.evaluate(async (moduli, runs) => {
    const field = (id) => document.getElementById(id);
    // After a frame's callbacks come its layout and paint, then the next task.
    const painted = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
    const shows = async (seed, modulus) => {
      while (!field('summary').textContent.includes(`from the seed ${seed} under the modulus ${modulus};`)) {
        await painted();
      }
    };
    const result = {};
    for (const modulus of moduli) {
      result[modulus] = [];
      for (let run = 1; run <= runs; ++run) {
        field('seed').value = String(run);
        field('modulus').value = String(modulus);
        field('count').value = '1000000';
        const start = performance.now();
        field('inputs').requestSubmit();
        await painted();
        await shows(run, modulus);
        result[modulus].push(performance.now() - start);
      }
      result[modulus].sort((a, b) => a - b);
    }
    // The presses below draw the last seed under the modulus 0.
    field('modulus').value = '0';
    return result;
  }, moduli, runs);
  // A person holding Enter down: a press every 33 ms, each sent without waiting for the
  // page, which takes them as it can.
  const start = await page.evaluate(() => {
    window.submits = 0;
    document.getElementById('inputs').addEventListener('submit', () => {
      window.submits += 1;
    });
    return performance.now();
  });
  await page.focus('#seed');
  const presses = [];
  for (let press = 0; press < 30; ++press) {
    presses.push(page.keyboard.press('Enter'));
    await new Promise((done) => setTimeout(done, 33));
  }
  await Promise.all(presses);
  times.presses = await page.evaluate(async (start) => {
    const painted = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
    while (window.submits < 30) {
      await painted();
    }
    await painted();
    return performance.now() - start;
  }, start);
  return times;
}

const page_moduli = [0, 1000];
const page_runs = 11;
const browser = await launch_browser();
let chromium;
let page_times;
try {
  [chromium, page_times] = await with_page(browser, page_address('', page_file), async (page) => {
    const page_module = await page.evaluateHandle(() => globalThis.createExplorerModule({ print: () => {} }));
    const per_draw = await page.evaluate(measure, page_module, moduli, draws_per_run, repetitions);
    return [per_draw, await time_page(page, page_moduli, page_runs)];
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
const middle = Math.floor(page_runs / 2);
console.log(`The page with 1,000,000 draws, from the submit to the painted frame, ${page_runs} runs:`);
for (const modulus of page_moduli) {
  const times = page_times[modulus];
  console.log(`  modulus ${String(modulus).padEnd(5)} median ${times[middle].toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, slowest ${times[page_runs - 1].toFixed(0)} ms`);
}
console.log(`Thirty presses of Enter, 33 ms apart, at 1,000,000 draws: ${page_times.presses.toFixed(0)} ms from the first to the frame after the last`);
