// Figures of the web build in Debian's chromium (headless): one draw_sky at the defaults, the time
// from opening the page to the driver-choice screen, and the size of what the page loads.
//   node tests/web/bench.js BUILD_WEB
// Prints the figures; it measures and does not judge.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launchChromium } = require('./local.js');

const buildWeb = process.argv[2];
if (!buildWeb) {
  console.error('usage: node tests/web/bench.js BUILD_WEB');
  process.exit(2);
}
const OPENINGS = 7;
// What index.html loads.
const PAGE_FILES = ['index.html', 'page.js', 'hemelkam.css', 'hemelkam-main.js', 'hemelkam-main.wasm', 'offline.js'];

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const server = await serve(function (pathname) { return path.join(buildWeb, path.normalize(pathname)); });
  const base = 'http://127.0.0.1:' + server.address().port;
  const browser = await launchChromium();

  const bench = await browser.newPage();
  await bench.goto(base + '/bench.html');
  await bench.waitForFunction(function () { return /draw_sky/.test(document.getElementById('result').textContent); },
                              { timeout: 120000 });
  console.log((await bench.$eval('#result', function (r) { return r.textContent; })).trim() +
              ' (VGA 640 x 480, the defaults, 2000-01-01 00:00)');
  await bench.close();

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
    const data = fs.readFileSync(path.join(buildWeb, file));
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
