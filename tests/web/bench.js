// Figures of the web build in Debian's chromium (headless): one draw_sky at the defaults, the time
// from opening the page to the driver-choice screen, and the size of what the page loads.
//   node tests/web/bench.js BUILD_WEB [NATIVE_BENCH]
// With NATIVE_BENCH (a native hemelkam-bench, a Release build for figures) the drawing is timed
// in five alternating pairs, the browser's and the native BM_DrawSky/vga_640x480, and the median
// of the pairs' ratios is printed too. Prints the figures; it measures and does not judge.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launchChromium } = require('./local.js');

const buildWeb = process.argv[2];
const nativeBench = process.argv[3];
if (!buildWeb) {
  console.error('usage: node tests/web/bench.js BUILD_WEB [NATIVE_BENCH]');
  process.exit(2);
}
const OPENINGS = 7;
const PAIRS = 5;
// What index.html loads (the star data is in the WebAssembly).
const PAGE_FILES = ['index.html', 'page.js', 'page_language.js', 'page_texts.js', 'hemelkam.css', 'hemelkam-main.js', 'hemelkam-main.wasm', 'offline.js',
                    'hemelkam.webmanifest', 'hemelkam.png', 'hemelkam-192.png'];

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  // The site as a host serves it, and the timing page beside it.
  const server = await serve(function (pathname) {
    const file = path.normalize(pathname === '/' ? '/index.html' : pathname);
    return file.startsWith('/bench/') ? path.join(buildWeb, file) : path.join(buildWeb, 'site', file);
  });
  const base = 'http://127.0.0.1:' + server.address().port;
  const browser = await launchChromium();

  // One draw_sky in the browser, microseconds, with the page's own line.
  async function browserDrawing() {
    const bench = await browser.newPage();
    await bench.goto(base + '/bench/bench.html');
    await bench.waitForFunction(function () { return /draw_sky/.test(document.getElementById('result').textContent); },
                                { timeout: 120000 });
    const line = (await bench.$eval('#result', function (r) { return r.textContent; })).trim();
    await bench.close();
    return { line: line, us: parseFloat(line.replace(/^draw_sky /, '')) };
  }
  // The same drawing natively, microseconds of real time.
  function nativeDrawing() {
    const out = childProcess.execFileSync(nativeBench, ['--benchmark_filter=^BM_DrawSky/vga_640x480$',
                                                        '--benchmark_min_time=1', '--benchmark_format=json'],
                                          { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    const run = JSON.parse(out).benchmarks[0];
    return run.real_time * (run.time_unit === 'ns' ? 0.001 : run.time_unit === 'ms' ? 1000 : 1);
  }

  if (!nativeBench) {
    console.log((await browserDrawing()).line + ' (VGA 640 x 480, the defaults, 2000-01-01 00:00)');
  } else {
    const ratios = [], web = [], native = [];
    for (let i = 0; i < PAIRS; i++) {
      web.push((await browserDrawing()).us);
      native.push(nativeDrawing());
      ratios.push(web[i] / native[i]);
    }
    console.log('draw_sky (VGA 640 x 480, the defaults, 2000-01-01 00:00) in ' + PAIRS + ' alternating pairs: browser ' +
                web.map(function (t) { return t.toFixed(1); }).join(', ') + ' us, native ' +
                native.map(function (t) { return t.toFixed(1); }).join(', ') + ' us; median ratio ' +
                median(ratios).toFixed(2));
  }

  // Each opening in a fresh context: nothing cached, no offline copy.
  const openings = [];
  for (let i = 0; i < OPENINGS; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(base + '/index.html');
    await page.waitForFunction(function () { return window.hemelkam && window.hemelkam.frames > 0; },
                               { timeout: 30000 });
    openings.push(await page.evaluate(function () { return window.hemelkam.firstFrameAt; }));
    await context.close();
  }
  console.log('page opened to the driver-choice screen: median ' + median(openings).toFixed(0) + ' ms of ' +
              OPENINGS + ' (' + openings.map(function (t) { return t.toFixed(0); }).join(', ') + ')');

  let raw = 0, gzipped = 0;
  for (const file of PAGE_FILES) {
    const data = fs.readFileSync(path.join(buildWeb, 'site', file));
    raw += data.length;
    gzipped += zlib.gzipSync(data, { level: 9 }).length;
  }
  console.log('the page loads ' + (raw / 1024).toFixed(0) + ' KiB, ' + (gzipped / 1024).toFixed(0) +
              ' KiB compressed with gzip -9 (' + PAGE_FILES.join(', ') + ')');

  await browser.close();
  server.close();
}

main().catch(function (error) {
  console.error(error);
  process.exit(1);
});
