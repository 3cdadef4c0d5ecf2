// Browser tests of the web build: the pages in Debian's chromium (driven by puppeteer-core, which
// downloads nothing), keys typed as real key events, and the canvas compared pixel for pixel with
// the hemelkam-replay PNG of the same script.
//   node tests/web/run.js BUILD_WEB REPLAY [name-filter]
// Exit code 0 when every case passes.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launchChromium } = require('./local.js');

const [buildWeb, replay, filter] = process.argv.slice(2);
if (!buildWeb || !replay) {
  console.error('usage: node tests/web/run.js BUILD_WEB REPLAY [name-filter]');
  process.exit(2);
}
const CLOCK = '2000-01-01T00:00';
// The longest a case waits for a condition it needs: ample on two loaded cores, and reached only
// when the condition never comes, since each wait ends as soon as its condition holds.
const WAIT_MS = 60000;
const expectedDir = fs.mkdtempSync(path.join(os.tmpdir(), 'hemelkam-web-'));

// ---- A local server for the pages and the expected pictures -------------------------------------

// The pages, and the expected pictures under /expected/.
function pageFile(pathname) {
  if (pathname.startsWith('/expected/')) return path.join(expectedDir, path.basename(pathname));
  return path.join(buildWeb, path.normalize(pathname === '/' ? '/index.html' : pathname));
}

// ---- The replay tool's pictures ------------------------------------------------------------------

// Runs hemelkam-replay; the snapshots land in the expected folder.
// The page's address once it holds the session typed so far (the page keeps it a moment after
// the program begins to wait), so that a later change of it is the page's answer to what follows.
async function keptAddress(page) {
  await page.waitForFunction(function () { return location.hash.indexOf('keys=') >= 0; }, { timeout: WAIT_MS });
  return page.evaluate(function () { return location.href; });
}

function runReplay(program, display, keys, options) {
  const args = ['--program', program, '--display', display, '--clock', CLOCK, '--out', expectedDir]
    .concat(options || [], ['--', keys]);
  const result = childProcess.spawnSync(replay, args, { encoding: 'utf8' });
  if (result.status !== 0 && result.status !== 3)
    throw new Error('hemelkam-replay ' + args.join(' ') + ': ' + result.stdout + result.stderr);
  const bells = /bells=(\d+)/.exec(result.stdout + result.stderr);
  return { bells: bells ? Number(bells[1]) : -1 };
}

// ---- Keys -----------------------------------------------------------------------------------------

// The replay tool's key names as the browser's key names.
const KEY_NAMES = {
  F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
  Tab: 'Tab', Enter: 'Enter', Esc: 'Escape', BS: 'Backspace', Space: ' ', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

// A script of characters and {NAME}s as key presses.
function keyPresses(script) {
  const presses = [];
  for (let i = 0; i < script.length; i++) {
    if (script[i] === '{') {
      const close = script.indexOf('}', i);
      const name = script.slice(i + 1, close);
      i = close;
      if (name === 'S-Tab') presses.push({ key: 'Tab', shift: true });
      else if (KEY_NAMES[name]) presses.push({ key: KEY_NAMES[name] });
      else throw new Error('no key for {' + name + '}');
    } else {
      presses.push({ key: script[i] });
    }
  }
  return presses;
}

// The program has taken every key and waits for the next one.
async function programIdle(page) {
  await page.waitForFunction(function () {
    const h = window.hemelkam;
    return h && h.waitingForKey && h.frames > 0 && h.queuedKeys() === 0;
  }, { timeout: WAIT_MS, polling: 20 });
}

async function press(page, p) {
  const before = await page.evaluate(function () { return window.hemelkam.waits; });
  if (p.shift) await page.keyboard.down('Shift');
  await page.keyboard.press(p.key);
  if (p.shift) await page.keyboard.up('Shift');
  await page.waitForFunction(function (n) { return window.hemelkam.waits > n; }, { timeout: WAIT_MS, polling: 10 },
                             before);
}

// The page has shown at least this many pictures since it opened.
async function framesShown(page, frames) {
  await page.waitForFunction(function (n) { return window.hemelkam.frames >= n; }, { timeout: WAIT_MS, polling: 10 },
                             frames);
}

async function type(page, script) {
  for (const p of keyPresses(script)) await press(page, p);
  await programIdle(page);
}

// ---- Pictures -------------------------------------------------------------------------------------

// The canvas #screen against an expected PNG: the number of pixels that differ, and where the
// first is. Differences on the two underline lines of one text cell (the blinking cursor, which
// snapshots leave out) are allowed when cursor is true.
async function compareScreen(page, name, cursor) {
  return page.evaluate(async function (url, allowCursor) {
    const screen = document.getElementById('screen');
    const response = await fetch(url);
    const bitmap = await createImageBitmap(await response.blob());
    if (bitmap.width !== screen.width || bitmap.height !== screen.height)
      return { size: screen.width + 'x' + screen.height + ' against ' + bitmap.width + 'x' + bitmap.height };
    const work = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = work.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const want = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const have = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    let differ = 0, first = null;
    const cells = new Set();
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] === have[i] && want[i + 1] === have[i + 1] && want[i + 2] === have[i + 2]) continue;
      const x = (i / 4) % screen.width, y = Math.floor(i / 4 / screen.width);
      if (allowCursor && y % 16 >= 13 && y % 16 <= 14) {
        cells.add(Math.floor(x / 8) + ',' + Math.floor(y / 16));
        continue;
      }
      differ++;
      if (!first) first = { x: x, y: y, have: [have[i], have[i + 1], have[i + 2]], want: [want[i], want[i + 1], want[i + 2]] };
    }
    if (cells.size > 1) differ += cells.size;
    return { differ: differ, first: first };
  }, '/expected/' + name + '.png', !!cursor);
}

// ---- The cases ------------------------------------------------------------------------------------

let baseUrl = '';
let browser = null;
const failures = [];

function check(condition, what) {
  if (!condition) throw new Error(what);
}

// Screens the page is tried on (CSS pixels).
const DESKTOP = { width: 1280, height: 800 };
const PHONE_PORTRAIT = { width: 390, height: 844, isMobile: true, hasTouch: true };
const PHONE_LANDSCAPE = { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true };

// zone: the browser's time zone for the page (an IANA name), or the machine's. options.viewport:
// the screen (1280 x 1000 without); options.context: a browser context of its own (nothing kept
// from the other cases); options.before: a function run in the page before its own scripts;
// options.languages: the languages the browser prefers.
async function openPage(file, query, hash, zone, options) {
  const o = options || {};
  const page = await (o.context || browser).newPage();
  page.setDefaultTimeout(WAIT_MS);
  await page.setViewport(o.viewport || { width: 1280, height: 1000 });
  if (zone) await page.emulateTimezone(zone);
  if (o.before) await page.evaluateOnNewDocument(o.before);
  if (o.languages) {
    await page.evaluateOnNewDocument(function (list) {
      Object.defineProperty(navigator, 'languages', { get: function () { return list; } });
      Object.defineProperty(navigator, 'language', { get: function () { return list[0]; } });
    }, o.languages);
  }
  // Each keydown as the page left it: whether the browser's own use of the key was prevented.
  await page.evaluateOnNewDocument(function () {
    window.keydowns = [];
    window.addEventListener('keydown', function (event) {
      window.keydowns.push({ key: event.key, prevented: event.defaultPrevented });
    });
  });
  const errors = [];
  page.on('pageerror', function (error) { errors.push(String(error)); });
  page.errors = errors;
  // Whatever the page asks for from anywhere but its own server.
  page.foreign = [];
  page.on('request', function (request) {
    const url = request.url();
    if (!url.startsWith(baseUrl + '/') && !url.startsWith('blob:') && !url.startsWith('data:')) page.foreign.push(url);
  });
  await page.goto(baseUrl + '/' + file + (query || '') + (hash || ''));
  await page.waitForFunction(function () { return window.hemelkam && window.hemelkam.frames > 0; },
                             { timeout: WAIT_MS });
  await page.focus('#view');
  return page;
}

// No script error on the page, then it closes.
// The picture above the status rows, as the canvas holds it.
async function picturePixels(page) {
  return page.evaluate(function () {
    const s = document.getElementById('screen');
    return Array.from(s.getContext('2d').getImageData(0, 0, s.width, 440).data).join(',');
  });
}

// Once a page opened from a link has typed the link's keys and waits for the next.
async function linkTyped(page) {
  await page.waitForFunction(function () {
    const h = window.hemelkam;
    return h && h.waitingForKey && h.queuedKeys() === 0 && h.typedKeys().length > 0;
  }, { timeout: WAIT_MS, polling: 20 });
}

// A page opened from a shared link, once it has typed the link's keys.
async function openSharedLink(url, zone) {
  const page = await browser.newPage();
  page.setDefaultTimeout(WAIT_MS);
  if (zone) await page.emulateTimezone(zone);
  const errors = [];
  page.on('pageerror', function (error) { errors.push(String(error)); });
  page.errors = errors;
  await page.goto(url);
  await linkTyped(page);
  return page;
}

async function closePage(page) {
  const errors = page.errors || [];
  await page.close();
  check(errors.length === 0, 'errors on the page: ' + errors.join('; '));
}

async function expectScreen(page, name, cursor) {
  const r = await compareScreen(page, name, cursor);
  check(!r.size, name + ': screen size ' + r.size);
  check(r.differ === 0, name + ': ' + r.differ + ' pixels differ, the first ' + JSON.stringify(r.first));
}

// The comparison sees a real difference (a picture against the one before it).
async function expectScreenDiffers(page, name) {
  const r = await compareScreen(page, name, false);
  check(r.size || r.differ > 0, name + ': the screen should differ from it');
}

async function expectKeysHeldBack(page) {
  const keydowns = await page.evaluate(function () { return window.keydowns; });
  const free = keydowns.filter(function (k) { return !k.prevented && k.key !== 'Shift'; });
  check(keydowns.length > 0, 'no keydown was seen');
  check(free.length === 0, 'keys left to the browser: ' + JSON.stringify(free));
}

// The lines of the page's message area, each as shown.
async function messageLines(page) {
  return page.$$eval('#message div', function (lines) {
    return lines.map(function (l) { return { text: l.textContent, html: l.innerHTML, height: l.getBoundingClientRect().height }; });
  });
}

// Whether an element is on view: shown, inside the window, and the topmost at its middle.
async function onView(page, selector) {
  return page.$eval(selector, function (e) {
    const r = e.getBoundingClientRect();
    if (e.closest('[hidden]') || r.width === 0 || r.height === 0) return false;
    if (r.top < 0 || r.left < 0 || r.bottom > window.innerHeight + 0.5 || r.right > window.innerWidth + 0.5) return false;
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return top === e || e.contains(top);
  });
}

// The next download of a page (whose session allowed downloads with their events), once the
// browser has written the whole file: its suggested name.
function downloadEnds(session) {
  return new Promise(function (resolve, reject) {
    let name = '';
    const timer = setTimeout(function () { reject(new Error('no download ended in ' + WAIT_MS + ' ms')); }, WAIT_MS);
    session.on('Browser.downloadWillBegin', function (event) { name = event.suggestedFilename; });
    session.on('Browser.downloadProgress', function (event) {
      if (event.state === 'inProgress') return;
      clearTimeout(timer);
      if (event.state === 'completed') resolve({ name: name });
      else reject(new Error('the download ended as ' + event.state));
    });
  });
}

// Ends the run: End, a key for the last picture, a key for the closing screen.
async function endRun(page) {
  await press(page, { key: 'End' });
  await press(page, { key: 'x' });
  await page.keyboard.press('x');
  await page.waitForFunction(function () { return window.hemelkam.ended; }, { timeout: WAIT_MS });
}

// The bytes of a code page 437 file as text (the system's iconv, which knows the code page).
function decodeCp437(file) {
  return childProcess.execFileSync('iconv', ['-f', 'CP437', '-t', 'UTF-8', file], { encoding: 'utf8' });
}

// The cursor from the middle to Sirius, as the cursor tests take it.
const TO_SIRIUS = '{Left}' + '{Down}'.repeat(13);
const STEPPING = '{Tab}31{Tab}12{Tab}99997{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}Y{Tab}{Tab}1   {F1}';

// The picture on the page (#view) against the mode's pixels (#screen) repeated fx x fy times.
async function viewRepeatsScreen(page) {
  return page.evaluate(function () {
    const screen = document.getElementById('screen');
    const view = document.getElementById('view');
    const fx = view.width / screen.width, fy = view.height / screen.height;
    if (!Number.isInteger(fx) || !Number.isInteger(fy)) return 'view ' + view.width + 'x' + view.height;
    const s = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const v = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
    for (let y = 0; y < view.height; y++)
      for (let x = 0; x < view.width; x++) {
        const i = 4 * (y * view.width + x), j = 4 * (Math.floor(y / fy) * screen.width + Math.floor(x / fx));
        if (v[i] !== s[j] || v[i + 1] !== s[j + 1] || v[i + 2] !== s[j + 2]) return 'pixel ' + x + ',' + y;
      }
    return '';
  });
}

const CASES = [
  {
    name: 'VGA: drawing, lookup and info panel, keys held back from the browser',
    async run() {
      runReplay('main', 'vga', '2x{snap vga_start}{F1}{snap vga_drawn}' + TO_SIRIUS + '{F2}{F4}{snap vga_panel}');
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x');
      await expectScreen(page, 'vga_start');
      await type(page, '{F1}');
      await expectScreen(page, 'vga_drawn');
      await expectScreenDiffers(page, 'vga_start');
      await type(page, TO_SIRIUS + '{F2}{F4}');
      await expectScreen(page, 'vga_panel');
      await expectScreenDiffers(page, 'vga_drawn');
      await expectKeysHeldBack(page);
      await closePage(page);
    },
  },
  {
    name: 'EGA: drawing, and a stepping run to the year limit',
    async run() {
      runReplay('main', 'ega', '1x{F1}{snap ega_drawn}' + STEPPING + '{idle 20}{snap ega_stepped}');
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '1x{F1}');
      await expectScreen(page, 'ega_drawn');
      const framesBefore = await page.evaluate(function () { return window.hemelkam.frames; });
      await type(page, STEPPING);
      await expectScreen(page, 'ega_stepped');
      await expectScreenDiffers(page, 'ega_drawn');
      // Each of the two stepped drawings was shown on its own frame.
      const frames = await page.evaluate(function () { return window.hemelkam.frames; });
      check(frames - framesBefore >= 3, (frames - framesBefore) + ' frames shown for the run');
      await expectKeysHeldBack(page);
      await closePage(page);
    },
  },
  {
    name: 'the precise sky from ?precise, the same as the native one',
    async run() {
      runReplay('main', 'vga', '2x{F1}{snap real_sky_drawn}', ['--precise']);
      runReplay('main', 'vga', '2x{F1}{snap plain_drawn}');
      const page = await openPage('index.html', '?clock=' + CLOCK + '&precise');
      const checked = await page.$eval('#real-sky', function (c) { return c.checked; });
      check(checked, 'the switch does not show the real sky');
      await type(page, '2x{F1}');
      await expectScreenDiffers(page, 'plain_drawn');
      await expectScreen(page, 'real_sky_drawn');
      await closePage(page);
    },
  },
  {
    name: 'the real sky\'s ?limit, ?milkyway=0 and ?deepsky=0, the same as the native options',
    async run() {
      runReplay('main', 'vga', '2x{F1}{snap limit_drawn}',
                ['--precise', '--limit', '8', '--no-milky-way', '--no-deep-sky']);
      const page = await openPage('index.html',
                                  '?clock=' + CLOCK + '&precise&limit=8&milkyway=0&deepsky=0');
      await type(page, '2x{F1}');
      await expectScreen(page, 'limit_drawn');
      await closePage(page);
    },
  },
  {
    name: 'the start latitude from ?latitude=, with its decimals in the real sky as natively',
    async run() {
      runReplay('main', 'vga', '2x{F1}{snap latitude_drawn}', ['--precise', '--latitude', '30.6']);
      runReplay('main', 'vga', '2x{F1}{snap latitude_whole}', ['--precise', '--latitude', '31']);
      const page = await openPage('index.html', '?clock=' + CLOCK + '&precise&latitude=30.6');
      await type(page, '2x{F1}');
      await expectScreenDiffers(page, 'latitude_whole');
      await expectScreen(page, 'latitude_drawn');
      await closePage(page);
    },
  },
  {
    name: 'browser keys: F1, F3, F5, Tab, Backspace, arrows, Space, PgUp, PgDn, Home, End',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x');
      for (const key of ['F1', 'F3', 'F5', 'Tab', 'Backspace', 'ArrowDown', 'ArrowUp', 'ArrowLeft',
                         'ArrowRight', ' ', 'PageDown', 'PageUp', 'Home', 'Escape'])
        await press(page, { key: key });
      await press(page, { key: 'Tab', shift: true });
      // Last, since it ends the program's loop.
      await press(page, { key: 'End' });
      const pressed = await page.evaluate(function () {
        return window.keydowns.map(function (k) { return k.key; });
      });
      for (const key of ['ArrowLeft', 'ArrowRight', 'End'])
        check(pressed.includes(key), key + ' was not pressed');
      await expectKeysHeldBack(page);
      const scrolled = await page.evaluate(function () { return window.scrollY; });
      check(scrolled === 0, 'the page scrolled to ' + scrolled);
      // Shortcuts with Ctrl stay the browser's and type nothing.
      const typedBefore = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      await page.keyboard.down('Control');
      await page.keyboard.press('x');
      await page.keyboard.up('Control');
      const last = await page.evaluate(function () {
        return window.keydowns.filter(function (k) { return k.key === 'x'; }).pop();
      });
      check(last && !last.prevented, 'Ctrl+X was held back from the browser');
      const typedAfter = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typedAfter === typedBefore, 'Ctrl+X typed ' + typedAfter.slice(typedBefore.length));
      await closePage(page);
    },
  },
  {
    name: 'an accented letter arrives as its code page byte, and the bell rings as natively',
    async run() {
      const expected = runReplay('main', 'vga', '2x--{Tab}');
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x--{Tab}');
      const bells = await page.evaluate(function () { return window.hemelkam.bells; });
      check(expected.bells === 1 && bells === expected.bells, bells + ' bells, natively ' + expected.bells);
      // A key the US layout lacks, as a keyboard with that letter sends it.
      const session = await page.createCDPSession();
      const before = await page.evaluate(function () { return window.hemelkam.waits; });
      await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key: '\u00e9', text: '\u00e9', unmodifiedText: '\u00e9' });
      await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: '\u00e9' });
      await page.waitForFunction(function (n) { return window.hemelkam.waits > n; }, { timeout: WAIT_MS }, before);
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typed === '2x--{Tab}\u00e9', 'typed keys ' + JSON.stringify(typed));
      // A character the code page lacks is held back and typed as nothing.
      await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key: '\u20ac', text: '\u20ac' });
      await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: '\u20ac' });
      await page.waitForFunction(function () { return window.keydowns.some(function (k) { return k.key === '\u20ac'; }); });
      const after = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(after === typed, 'the euro sign typed ' + JSON.stringify(after));
      await expectKeysHeldBack(page);
      await closePage(page);
      // Before the page has been touched the bell is seen, not heard.
      const untouched = await openPage('index.html', '?clock=' + CLOCK, '#keys=' + encodeURIComponent('2x--{Tab}'));
      await programIdle(untouched);
      const seen = await untouched.evaluate(function () { return [window.hemelkam.bells, window.hemelkam.visibleBells]; });
      check(seen[0] === 1 && seen[1] === 1, 'bells ' + seen[0] + ', seen ' + seen[1]);
      await closePage(untouched);
    },
  },
  {
    name: 'a #keys= link types its script, then the keyboard is the user\'s',
    async run() {
      runReplay('main', 'vga', '2x{F1}{snap link_drawn}{Right}{F2}{snap link_lit}');
      const page = await openPage('index.html', '?clock=' + CLOCK, '#keys=' + encodeURIComponent('2x{F1}'));
      await programIdle(page);
      await expectScreen(page, 'link_drawn');
      await expectScreenDiffers(page, 'link_lit');
      await type(page, '{Right}{F2}');
      await expectScreen(page, 'link_lit');
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typed === '2x{F1}{Right}{F2}', 'typed keys ' + JSON.stringify(typed));
      await closePage(page);
    },
  },
  {
    name: 'a malformed #keys= link shows one line and types nothing',
    async run() {
      runReplay('main', 'vga', '{snap choice}');
      const page = await openPage('index.html', '?clock=' + CLOCK, '#keys=' + encodeURIComponent('2x{Bogus}'));
      await programIdle(page);
      const message = await page.$eval('#message', function (m) { return m.hidden ? '' : m.textContent; });
      check(message.length > 0 && !message.includes('\n'), 'message ' + JSON.stringify(message));
      check(message === 'Toetsen uit de link niet getypt: onbekende toetsnaam {Bogus}', 'Dutch message ' + JSON.stringify(message));
      await expectScreen(page, 'choice', true);
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typed === '', 'typed keys ' + JSON.stringify(typed));
      await closePage(page);
      // A clock that is no date: one line, and the browser's own clock.
      for (const clock of ['2000-13-01T00:00', '2001-02-29T10:00', 'morgen']) {
        const other = await openPage('index.html', '?clock=' + encodeURIComponent(clock));
        const line = await other.$eval('#message', function (m) { return m.hidden ? '' : m.textContent; });
        check(line.includes(clock) && !line.includes('\n'), clock + ': message ' + JSON.stringify(line));
        await type(other, '2x');
        await closePage(other);
      }
      // The page's and the program's replies in the page's language: English with ?lang=en.
      const replies = [
        ['?clock=morgen&lang=en', '', 'Clock from the address not used: a clock is YYYY-MM-DDTHH:MM, not "morgen"'],
        ['?clock=' + CLOCK + '&lang=en', '#keys=' + encodeURIComponent('2x{Bogus}'),
         'Keys from the link not typed: unknown key name {Bogus}'],
      ];
      for (const [query, hash, expected] of replies) {
        const english = await openPage('index.html', query, hash);
        await programIdle(english);
        const line = await english.$eval('#message', function (m) { return m.hidden ? '' : m.textContent; });
        check(line === expected, query + ': ' + JSON.stringify(line));
        await closePage(english);
      }
    },
  },
  {
    name: 'the language: ?lang=en, the switch that keeps the session, the offer of English, a bad value',
    async run() {
      runReplay('main', 'vga', '2x{snap english_after_2x}', ['--lang', 'en']);
      runReplay('main', 'vga', '2x{snap dutch_after_2x}');
      // Dutch by default, even where the browser prefers English: the switch is offered, and
      // nothing switches by itself.
      const page = await openPage('index.html', '?clock=' + CLOCK, '', null, { languages: ['en-GB', 'en'] });
      const offered = await page.evaluate(function () {
        const s = document.getElementById('language');
        return { lang: document.documentElement.lang, text: s.textContent, offered: s.classList.contains('offered'),
                 share: document.getElementById('share').textContent };
      });
      check(offered.lang === 'nl' && offered.share === 'Deel deze hemel', 'page ' + JSON.stringify(offered));
      check(offered.text === 'In English' && offered.offered, 'switch ' + JSON.stringify(offered));
      await type(page, '2x');
      await expectScreen(page, 'dutch_after_2x', true);
      // The switch: the same run, in English.
      await Promise.all([page.waitForNavigation(), page.click('#language')]);
      await page.waitForFunction(function () { return window.hemelkam && window.hemelkam.frames > 0; }, { timeout: WAIT_MS });
      await programIdle(page);
      const english = await page.evaluate(function () {
        return { lang: document.documentElement.lang, share: document.getElementById('share').textContent,
                 back: document.getElementById('language').textContent, search: location.search };
      });
      check(english.lang === 'en' && english.share === 'Share this sky' && english.back === 'In het Nederlands',
            'English page ' + JSON.stringify(english));
      check(english.search.includes('lang=en'), 'address ' + english.search);
      await expectScreen(page, 'english_after_2x', true);
      // And back, the run kept again.
      await Promise.all([page.waitForNavigation(), page.click('#language')]);
      await page.waitForFunction(function () { return window.hemelkam && window.hemelkam.frames > 0; }, { timeout: WAIT_MS });
      await programIdle(page);
      await expectScreen(page, 'dutch_after_2x', true);
      await closePage(page);
      // A browser that prefers Dutch: no offer.
      const dutch = await openPage('index.html', '?clock=' + CLOCK, '', null, { languages: ['nl-NL', 'nl'] });
      const plain = await dutch.$eval('#language', function (s) { return s.classList.contains('offered'); });
      check(!plain, 'English offered to a Dutch browser');
      await closePage(dutch);
      // A bad value: one line, and Dutch.
      const bad = await openPage('index.html', '?clock=' + CLOCK + '&lang=de');
      const line = await bad.$eval('#message', function (m) { return m.hidden ? '' : m.textContent; });
      const lang = await bad.evaluate(function () { return document.documentElement.lang; });
      check(line.includes('de') && !line.includes('\n') && lang === 'nl', 'bad language: ' + JSON.stringify(line) + ' ' + lang);
      await closePage(bad);
      // The manual in English, and its links keep the language.
      runReplay('help', 'vga', '{snap help_english}', ['--lang', 'en']);
      const manual = await openPage('help.html', '?lang=en');
      await programIdle(manual);
      await expectScreen(manual, 'help_english', true);
      const link = await manual.$eval('a[href*="index.html"]', function (a) { return a.href; });
      check(link.includes('lang=en'), 'the planetarium link ' + link);
      await closePage(manual);
    },
  },
  {
    name: 'Deel deze hemel: the link gives the receiver the same sky',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x{Tab}{Tab}{Tab}1999{F1}');
      await page.click('#share');
      const url = await page.$eval('#share-url', function (f) { return f.value; });
      check(url.includes('clock=' + CLOCK), 'link without the clock: ' + url);
      const mine = await page.evaluate(function () {
        const s = document.getElementById('screen');
        return Array.from(s.getContext('2d').getImageData(0, 0, s.width, s.height).data.slice(0, 640 * 440 * 4)).join(',');
      });
      const other = await browser.newPage();
      await other.goto(url);
      await linkTyped(other);
      const theirs = await other.evaluate(function () {
        const s = document.getElementById('screen');
        return Array.from(s.getContext('2d').getImageData(0, 0, s.width, s.height).data.slice(0, 640 * 440 * 4)).join(',');
      });
      check(mine === theirs, 'the shared sky differs');
      await closePage(other);
      await closePage(page);
    },
  },
  {
    name: 'Deel deze hemel in the real sky: a receiver in another time zone sees the same sky',
    async run() {
      const page = await openPage('index.html', '?clock=2026-07-01T23:00&precise', '', 'Europe/Amsterdam');
      await type(page, '2x{F1}');
      await page.click('#share');
      const url = await page.$eval('#share-url', function (f) { return f.value; });
      check(url.includes('utcoffset=%2B02%3A00'), 'link without the sender\'s UTC offset: ' + url);
      const mine = await picturePixels(page);
      const other = await openSharedLink(url, 'America/New_York');
      check(mine === await picturePixels(other), 'the shared sky differs in New York');
      await closePage(other);
      // The same link without the offset shows New York's reading of that clock: another sky.
      const bare = await openSharedLink(url.replace(/&utcoffset=[^&#]*/, ''), 'America/New_York');
      check(mine !== await picturePixels(bare), 'the zone makes no difference to the sky drawn');
      await closePage(bare);
      // A link passed on keeps the first sender's offset.
      const again = await openSharedLink(url, 'Asia/Tokyo');
      await again.click('#share');
      const passedOn = await again.$eval('#share-url', function (f) { return f.value; });
      check(passedOn.includes('utcoffset=%2B02%3A00'), 'the offset passed on is not the sender\'s: ' + passedOn);
      await closePage(again);
      // An offset that is none: one line, and the browser's own zone.
      const wrong = await openPage('index.html', '?clock=2026-07-01T23:00&precise&utcoffset=' +
                                   encodeURIComponent('+2'), '', 'Europe/Amsterdam');
      const line = await wrong.$eval('#message', function (m) { return m.hidden ? '' : m.textContent; });
      check(line.includes('+2') && !line.includes('\n'), 'message ' + JSON.stringify(line));
      await type(wrong, '2x{F1}');
      check(mine === await picturePixels(wrong), 'a bad offset did not leave the browser\'s zone in use');
      await closePage(wrong);
      await closePage(page);
    },
  },
  {
    name: 'the record of a run replays as the same run: a stepping run ended by a key',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '1x' + '{Tab}'.repeat(12) + 'Y' + '{Tab}'.repeat(4) + '1 ');
      const framesBefore = await page.evaluate(function () { return window.hemelkam.frames; });
      const started = Date.now();
      await page.keyboard.press('F1');
      // Half a second, and however slowly a busy machine draws, seven pictures shown: each
      // stepped drawing is shown as the next begins, so the run is at least its sixth drawing.
      await new Promise(function (resolve) { setTimeout(resolve, 500); });
      await framesShown(page, framesBefore + 7);
      await press(page, { key: 'x' });
      await programIdle(page);
      const seconds = (Date.now() - started) / 1000;
      const frames = await page.evaluate(function () { return window.hemelkam.frames; }) - framesBefore;
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      const idle = /\{F1\}\{idle (\d+)\}x$/.exec(typed);
      check(idle && Number(idle[1]) > 3, 'the run was not recorded with its tests for a key: ' + typed);
      runReplay('main', 'ega', typed + '{snap stepped_record}');
      await expectScreen(page, 'stepped_record');
      // Paced: each day's drawing was shown, at most one per display frame (60 a second).
      const rows = JSON.parse(fs.readFileSync(path.join(expectedDir, 'stepped_record.json'), 'utf8')).status_rows;
      const date = /datum\s+(\d\d)\/(\d\d)\/(\d+)/.exec(rows[0]);
      const drawings = (Date.UTC(Number(date[3]), Number(date[2]) - 1, Number(date[1])) - Date.UTC(2000, 0, 1)) / 86400000 + 1;
      check(drawings >= 5 && drawings <= seconds * 60 + 2, drawings + ' drawings in ' + seconds + ' s');
      check(frames >= drawings, frames + ' pictures shown for ' + drawings + ' drawings');
      await closePage(page);
    },
  },
  {
    name: 'the stepping rate from the address: ?steprate=10 draws at most ten a second',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK + '&steprate=10');
      await type(page, '1x' + '{Tab}'.repeat(12) + 'Y' + '{Tab}'.repeat(4) + '1 ');
      const framesBefore = await page.evaluate(function () { return window.hemelkam.frames; });
      const started = Date.now();
      await page.keyboard.press('F1');
      // A second, and at least the fourth drawing begun (as the case above waits).
      await new Promise(function (resolve) { setTimeout(resolve, 1000); });
      await framesShown(page, framesBefore + 5);
      await press(page, { key: 'x' });
      await programIdle(page);
      const seconds = (Date.now() - started) / 1000;
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      runReplay('main', 'ega', typed + '{snap stepped_slowly}');
      await expectScreen(page, 'stepped_slowly');
      const rows = JSON.parse(fs.readFileSync(path.join(expectedDir, 'stepped_slowly.json'), 'utf8')).status_rows;
      const date = /datum\s+(\d\d)\/(\d\d)\/(\d+)/.exec(rows[0]);
      const drawings = (Date.UTC(Number(date[3]), Number(date[2]) - 1, Number(date[1])) - Date.UTC(2000, 0, 1)) / 86400000 + 1;
      check(drawings >= 3 && drawings <= seconds * 10 + 2, drawings + ' drawings in ' + seconds + ' s');
      await closePage(page);
      // A rate that is no number, or more than the display shows: one line saying what is used,
      // the display's rate as the page measured it from its animation frames (0: not measured,
      // the default).
      for (const given of ['snel', '1000']) {
        const other = await openPage('index.html', '?clock=' + CLOCK + '&steprate=' + given);
        const measured = await other.evaluate(function () { return window.hemelkam.displayRate; });
        check(Number.isInteger(measured) && measured >= 0, 'display rate ' + measured);
        const rate = String(measured || 60);
        const line = await other.$eval('#message', function (m) { return m.hidden ? '' : m.textContent; });
        check(line.includes('"' + given + '"') && line.includes('; ' + rate + ' '), 'message ' + JSON.stringify(line));
        await closePage(other);
      }
    },
  },
  {
    name: 'the key bar types its keys',
    async run() {
      runReplay('main', 'vga', '2Y{F1}{snap bar_drawn}');
      const page = await openPage('index.html', '?clock=' + CLOCK + '&keybar');
      const visible = await page.$eval('#keybar', function (k) { return !k.hidden; });
      check(visible, 'the key bar is hidden');
      for (const keys of ['2', 'Y', '{F1}']) {
        const before = await page.evaluate(function () { return window.hemelkam.waits; });
        await page.click('#keybar button[data-keys="' + keys + '"]');
        await page.waitForFunction(function (n) { return window.hemelkam.waits > n; }, { timeout: WAIT_MS }, before);
      }
      await programIdle(page);
      await expectScreen(page, 'bar_drawn');
      await closePage(page);
    },
  },
  {
    name: 'the manual: paging, and P printing 60 lines a page',
    async run() {
      runReplay('help', 'vga', '{snap help_first}{PgDn}{snap help_second}{End}{snap help_last}{Home}{snap help_home}');
      const page = await openPage('help.html');
      await programIdle(page);
      await expectScreen(page, 'help_first', true);
      await type(page, '{PgDn}');
      await expectScreen(page, 'help_second', true);
      await type(page, '{End}');
      await expectScreen(page, 'help_last', true);
      await type(page, '{Home}');
      await expectScreen(page, 'help_home', true);
      await page.evaluate(function () { window.print = function () { window.printDialogs = (window.printDialogs || 0) + 1; }; });
      await type(page, 'P');
      await page.waitForFunction(function () { return window.printDialogs === 1; }, { timeout: WAIT_MS });
      const pages = await page.evaluate(function () { return window.hemelkam.printed; });
      check(pages.length >= 2, 'printed pages: ' + pages.length);
      for (let i = 0; i + 1 < pages.length; i++) check(pages[i].length === 60, 'page ' + (i + 1) + ' has ' + pages[i].length + ' lines');
      check(pages.every(function (lines) { return lines.every(function (l) { return l.startsWith(' '); }); }),
            'a printed line without its indent');
      const sheets = await page.$$eval('#print-out pre', function (p) { return p.length; });
      check(sheets === pages.length, sheets + ' sheets for ' + pages.length + ' pages');
      // As printed, on either paper size: a printed page for each page of the printer's.
      for (const format of ['A4', 'Letter']) {
        const pdf = Buffer.from(await page.pdf({ format: format })).toString('latin1');
        const printedPages = (pdf.match(/\/Type\s*\/Page\b/g) || []).length;
        check(printedPages === pages.length, format + ': ' + printedPages + ' printed pages for ' + pages.length);
      }
      await expectKeysHeldBack(page);
      await closePage(page);
    },
  },
  {
    name: 'the picture keeps 4:3 with even pixels: whole factors repeat each pixel exactly',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '1x{F1}');
      for (const size of [[1280, 960], [640, 480], [1000, 700], [333, 250]]) {
        await page.evaluate(function (w, h) {
          const p = document.getElementById('picture');
          p.style.flex = 'none';
          p.style.width = w + 'px';
          p.style.height = h + 'px';
          window.dispatchEvent(new Event('resize'));
        }, size[0], size[1]);
        const view = await page.$eval('#view', function (v) { return [v.width, v.height]; });
        const ratio = await page.evaluate(function () { return window.devicePixelRatio; });
        const W = Math.floor(size[0] * ratio), H = Math.floor(size[1] * ratio);
        const fillsOneSide = view[0] === W || view[1] === H;
        check(fillsOneSide && view[0] <= W && view[1] <= H && Math.abs(view[0] * 3 - view[1] * 4) < 4,
              size + ': the picture is ' + view + ', not the largest 4:3 area');
        if (size[0] === 1280 && ratio === 1) {
          // 640 x 350 into 1280 x 960 is not whole down: filtered; 640 x 480 would repeat exactly.
          check(view[0] === 1280 && view[1] === 960, 'picture ' + view);
        }
      }
      await closePage(page);
      const vga = await openPage('index.html', '?clock=' + CLOCK);
      await type(vga, '2x{F1}');
      await vga.evaluate(function () {
        const p = document.getElementById('picture');
        p.style.flex = 'none';
        p.style.width = 1280 / window.devicePixelRatio + 'px';
        p.style.height = 960 / window.devicePixelRatio + 'px';
        window.dispatchEvent(new Event('resize'));
      });
      const fault = await viewRepeatsScreen(vga);
      check(fault === '', 'VGA at twice its size: ' + fault);
      await closePage(vga);
    },
  },
  {
    name: 'offline once loaded: nothing is fetched from elsewhere, and the page opens again without the network',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x{F1}');
      check(page.foreign.length === 0, 'fetched from elsewhere: ' + page.foreign.join(' '));
      // The licences that ship with the page, each from the licences page's own links.
      const licences = await page.evaluate(async function () {
        const html = await (await fetch('licenses.html')).text();
        const links = Array.from(new DOMParser().parseFromString(html, 'text/html').querySelectorAll('a[href$=".txt"]'));
        return Promise.all(links.map(async function (a) {
          const response = await fetch(a.getAttribute('href'));
          return { href: a.getAttribute('href'), ok: response.ok, text: (await response.text()).slice(0, 2000) };
        }));
      });
      const expectations = { 'LICENSE.txt': 'MIT License', 'LICENSE-stars.txt': 'Olaf Frohn', 'LICENSE-erfa.txt': 'NumFOCUS' };
      for (const [file, words] of Object.entries(expectations)) {
        const found = licences.find(function (l) { return l.href === file; });
        check(found && found.ok && found.text.includes(words), file + ' is not shipped with its text');
      }
      await page.evaluate(async function () {
        const registration = await navigator.serviceWorker.ready;
        return registration.active.state;
      });
      await page.waitForFunction(async function () {
        const cache = await caches.open('hemelkam');
        return (await cache.keys()).length >= 13;
      }, { timeout: WAIT_MS });
      await page.setOfflineMode(true);
      await page.reload();
      await page.waitForFunction(function () { return window.hemelkam && window.hemelkam.frames > 0; },
                                 { timeout: WAIT_MS });
      await page.focus('#view');
      await type(page, '2x');
      await page.setOfflineMode(false);
      await closePage(page);
    },
  },
  {
    name: 'a tap moves the "+" cursor there, a double tap lights up the constellation',
    async run() {
      runReplay('main', 'vga', '2x{F1}{snap tap_start}' + TO_SIRIUS + '{snap tap_moved}{F2}{snap tap_lit}');
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x{F1}');
      await expectScreen(page, 'tap_start');
      // Where the cross went: of the pixels of the sky (above the status rows) that differ between
      // the two pictures, those of the cross that moved down.
      const target = await page.evaluate(async function () {
        async function pixels(name) {
          const bitmap = await createImageBitmap(await (await fetch('/expected/' + name + '.png')).blob());
          const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
          c.drawImage(bitmap, 0, 0);
          return { w: bitmap.width, data: c.getImageData(0, 0, bitmap.width, bitmap.height).data };
        }
        const a = await pixels('tap_start'), b = await pixels('tap_moved');
        const differ = [];
        for (let i = 0; i < a.data.length; i += 4)
          if ((a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) &&
              i / 4 / a.w < a.data.length / 4 / a.w * 22 / 25)
            differ.push({ x: (i / 4) % a.w, y: Math.floor(i / 4 / a.w) });
        const lowest = differ.reduce(function (p, q) { return q.y > p.y ? q : p; });
        const cross = differ.filter(function (p) { return Math.abs(p.x - lowest.x) < 12 && lowest.y - p.y < 24; });
        const xs = cross.map(function (p) { return p.x; }), ys = cross.map(function (p) { return p.y; });
        return { x: (Math.min.apply(null, xs) + Math.max.apply(null, xs)) / 2,
                 y: (Math.min.apply(null, ys) + Math.max.apply(null, ys)) / 2 };
      });
      const at = await page.evaluate(function (x, y) {
        const view = document.getElementById('view'), screen = document.getElementById('screen');
        const rect = view.getBoundingClientRect();
        return { x: rect.left + (x + 0.5) * rect.width / screen.width, y: rect.top + (y + 0.5) * rect.height / screen.height };
      }, target.x, target.y);
      let before = await page.evaluate(function () { return window.hemelkam.waits; });
      await page.touchscreen.tap(at.x, at.y);
      await page.waitForFunction(function (n) { return window.hemelkam.waits > n; }, { timeout: WAIT_MS }, before);
      await programIdle(page);
      await expectScreen(page, 'tap_moved');
      // Long enough after the first tap that the next two make the double tap.
      await new Promise(function (resolve) { setTimeout(resolve, 600); });
      before = await page.evaluate(function () { return window.hemelkam.waits; });
      // The two taps sent at once, the browser taking them in order: one after the other as fast as
      // it can, well inside the double tap's time however busy the machine (a tap that waited for
      // the one before to be taken might come too late).
      const taps = await page.createCDPSession();
      const finger = [{ x: at.x, y: at.y }];
      await Promise.all([0, 1].flatMap(function () {
        return [taps.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger }),
                taps.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] })];
      }));
      await page.waitForFunction(function (n) { return window.hemelkam.waits > n; }, { timeout: WAIT_MS }, before);
      await programIdle(page);
      await expectScreen(page, 'tap_lit');
      // The taps as the page recorded them, replayed natively, give the same picture.
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(/^2x\{F1\}\{click \d+ \d+\}(\{idle \d+\})?\{click \d+ \d+\}(\{idle \d+\})?\{click \d+ \d+ 2\}$/.test(typed),
            'typed ' + typed);
      runReplay('main', 'vga', typed + '{snap tap_replayed}');
      await expectScreen(page, 'tap_replayed');
      await closePage(page);
    },
  },
  {
    name: 'a drag turns the view and a pinch zooms it, and the record replays them as {drag} and {wheel}',
    async run() {
      runReplay('main', 'vga', '2x{F1}{snap hand_start}');
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x{F1}');
      await expectScreen(page, 'hand_start');
      // Page pixels to the browser's coordinates.
      const at = await page.evaluate(function () {
        const view = document.getElementById('view'), screen = document.getElementById('screen');
        const rect = view.getBoundingClientRect();
        return { left: rect.left, top: rect.top, sx: rect.width / screen.width, sy: rect.height / screen.height };
      });
      const point = function (x, y) { return { x: at.left + (x + 0.5) * at.sx, y: at.top + (y + 0.5) * at.sy }; };
      // The mouse from the middle of the sky 80 pixels right and 50 up, in ten moves.
      let before = await page.evaluate(function () { return window.hemelkam.waits; });
      const from = point(320, 210), to = point(400, 160);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 10 });
      await page.mouse.up();
      await page.waitForFunction(function (n) { return window.hemelkam.waits > n; }, { timeout: WAIT_MS }, before);
      await programIdle(page);
      let typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(/^2x\{F1\}\{drag 320 210 400 160\}$/.test(typed), 'typed ' + typed);
      await expectScreenDiffers(page, 'hand_start');
      runReplay('main', 'vga', typed + '{snap hand_dragged}');
      await expectScreen(page, 'hand_dragged');
      // Two fingers drawn apart to twice their distance: three notches longer.
      before = await page.evaluate(function () { return window.hemelkam.waits; });
      const client = await page.target().createCDPSession();
      const fingers = function (spread) {
        const a = point(320 - spread, 210), b = point(320 + spread, 210);
        return [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }];
      };
      await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(40) });
      for (let spread = 44; spread <= 80; spread += 4)
        await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(spread) });
      await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.waitForFunction(function (n) { return window.hemelkam.waits > n; }, { timeout: WAIT_MS }, before);
      await programIdle(page);
      typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      const wheels = typed.match(/\{wheel -?\d+ \d+ \d+\}/g) || [];
      const notches = wheels.reduce(function (sum, w) { return sum + Number(/-?\d+/.exec(w)[0]); }, 0);
      check(notches === 3, 'the pinch as ' + JSON.stringify(wheels) + ' in ' + typed);
      check(!/\{click/.test(typed), 'a tap in ' + typed);
      runReplay('main', 'vga', typed + '{snap hand_pinched}');
      await expectScreenDiffers(page, 'hand_dragged');
      await expectScreen(page, 'hand_pinched');
      // A short drag, 6 of the page's pixels (less than a tap may wander): a drag, and no tap.
      before = await page.evaluate(function () { return window.hemelkam.waits; });
      const near = point(300, 100), beside = point(306, 100);
      await page.mouse.move(near.x, near.y);
      await page.mouse.down();
      await page.mouse.move(beside.x, beside.y, { steps: 3 });
      await page.mouse.up();
      await page.waitForFunction(function (n) { return window.hemelkam.waits > n; }, { timeout: WAIT_MS }, before);
      await programIdle(page);
      typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(/\{drag 300 100 306 100\}$/.test(typed) && !/\{click/.test(typed), 'typed ' + typed);
      await closePage(page);
    },
  },
  {
    name: 'full screen: with the keyboard locked Esc reaches the program and full screen stays',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x');
      await page.click('#full-screen');
      await page.waitForFunction(function () { return !!document.fullscreenElement; }, { timeout: WAIT_MS });
      const locked = await page.evaluate(function () { return !!(navigator.keyboard && navigator.keyboard.lock); });
      check(locked, 'this chromium has no keyboard lock');
      await page.focus('#view');
      await type(page, '{Esc}');
      const state = await page.evaluate(function () {
        return { full: !!document.fullscreenElement, typed: window.hemelkam.typedKeys() };
      });
      check(state.full, 'Esc left full screen');
      check(state.typed === '2x{Esc}', 'typed keys ' + JSON.stringify(state.typed));
      await page.keyboard.press('F11');
      await page.waitForFunction(function () { return !document.fullscreenElement; }, { timeout: WAIT_MS });
      await closePage(page);
    },
  },
  {
    name: 'full screen without a keyboard lock: the Esc that leaves it reaches the program too',
    async run() {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(function () {
        Object.defineProperty(navigator, 'keyboard', { value: undefined });
      });
      await page.goto(baseUrl + '/index.html?clock=' + CLOCK);
      await page.waitForFunction(function () { return window.hemelkam && window.hemelkam.frames > 0; });
      await page.focus('#view');
      await type(page, '2x');
      await page.click('#full-screen');
      await page.waitForFunction(function () { return !!document.fullscreenElement; }, { timeout: WAIT_MS });
      // The browser leaves full screen on its own, as it does for Esc.
      await page.evaluate(function () { return document.exitFullscreen(); });
      await page.waitForFunction(function () { return window.hemelkam.typedKeys() === '2x{Esc}'; }, { timeout: WAIT_MS });
      // Leaving by the page's own key (F11) types nothing.
      await page.click('#full-screen');
      await page.waitForFunction(function () { return !!document.fullscreenElement; }, { timeout: WAIT_MS });
      await page.focus('#view');
      await page.keyboard.press('F11');
      await page.waitForFunction(function () { return !document.fullscreenElement; }, { timeout: WAIT_MS });
      await programIdle(page);
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typed === '2x{Esc}', 'typed keys ' + JSON.stringify(typed));
      await closePage(page);
    },
  },
  {
    name: 'the screenshot button saves the 4:3 picture as PNG',
    async run() {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'hemelkam-shot-'));
      const page = await openPage('index.html', '?clock=' + CLOCK);
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
      await type(page, '1x{F1}');
      // The browser encodes the picture when it has time to spare, so on a busy machine the
      // download may begin seconds after the click: the case waits for the download to end.
      const downloaded = downloadEnds(session);
      await page.click('#screenshot');
      const download = await downloaded;
      check(download.name === 'hemelkam-001.png', 'the screenshot is named ' + download.name);
      const file = path.join(folder, 'hemelkam-001.png');
      check(fs.existsSync(file), 'no ' + file);
      const png = fs.readFileSync(file);
      check(png.toString('latin1', 1, 4) === 'PNG', 'not a PNG');
      const w = png.readUInt32BE(16), h = png.readUInt32BE(20);
      check(Math.abs(w * 3 - h * 4) < 4 && w >= 640, 'the screenshot is ' + w + ' x ' + h);
      fs.rmSync(folder, { recursive: true, force: true });
      await closePage(page);
    },
  },
  {
    name: 'after End and the closing screen the program can start again',
    async run() {
      runReplay('main', 'vga', '{snap again_choice}');
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await type(page, '2x{F1}');
      await endRun(page);
      const code = await page.evaluate(function () { return window.hemelkam.exitCode; });
      check(code === 0, 'exit code ' + code);
      await page.click('#restart');
      await programIdle(page);
      await expectScreen(page, 'again_choice', true);
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typed === '', 'the new run starts with the keys ' + JSON.stringify(typed));
      await closePage(page);
    },
  },
  {
    name: 'printing the manual: the printed lines are the replay\'s printer file, accented letters included',
    async run() {
      const file = path.join(expectedDir, 'printer.txt');
      runReplay('help', 'vga', 'P', ['--printer', file]);
      const want = decodeCp437(file).split('\f').filter(function (p) { return p !== ''; }).map(function (page) {
        const lines = page.split('\r\n');
        if (lines[lines.length - 1] === '') lines.pop();
        return lines;
      });
      check(want.some(function (lines) { return lines.some(function (l) { return /[\u00e0-\u00ff\u00b0]/.test(l); }); }),
            'the manual has no accented letter to try');
      const page = await openPage('help.html');
      await programIdle(page);
      await page.evaluate(function () { window.print = function () { window.printDialogs = (window.printDialogs || 0) + 1; }; });
      await type(page, 'P');
      await page.waitForFunction(function () { return window.printDialogs === 1; }, { timeout: WAIT_MS });
      const have = await page.evaluate(function () { return window.hemelkam.printed; });
      check(JSON.stringify(have) === JSON.stringify(want), 'printed ' + JSON.stringify(have).slice(0, 300));
      await closePage(page);
    },
  },
  {
    name: 'full screen on a phone: the key bar and the buttons come along',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK, '', '', { viewport: PHONE_PORTRAIT });
      await type(page, '2x');
      check(await onView(page, '#keybar button[data-keys="{End}"]'), 'no key bar on the phone');
      await page.click('#full-screen');
      await page.waitForFunction(function () { return !!document.fullscreenElement; }, { timeout: WAIT_MS });
      const inside = await page.evaluate(function () {
        return document.fullscreenElement.contains(document.getElementById('keybar')) &&
          document.fullscreenElement.contains(document.getElementById('view'));
      });
      check(inside, 'the key bar is not in the full-screen element');
      for (const keys of ['{F1}', '{Esc}', '{End}'])
        check(await onView(page, '#keybar button[data-keys="' + keys + '"]'), keys + ' is not on view in full screen');
      await page.evaluate(function () { return document.exitFullscreen(); });
      await closePage(page);
    },
  },
  {
    name: 'a landscape phone: the picture fills at least half the screen, the page no higher than it',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK, '', '', { viewport: PHONE_LANDSCAPE });
      await type(page, '2x{F1}');
      const sizes = await page.evaluate(function () {
        const r = document.getElementById('view').getBoundingClientRect();
        const k = document.getElementById('keybar').getBoundingClientRect();
        return { w: r.width, h: r.height, right: r.right, keybarLeft: k.left, scrollH: document.documentElement.scrollHeight,
                 innerW: window.innerWidth, innerH: window.innerHeight };
      });
      check(sizes.w * sizes.h >= 0.5 * sizes.innerW * sizes.innerH, 'the picture is ' + sizes.w + ' x ' + sizes.h);
      check(sizes.scrollH <= sizes.innerH, 'the page is ' + sizes.scrollH + ' high on a screen of ' + sizes.innerH);
      check(sizes.keybarLeft >= sizes.right - 1, 'the key bar is not beside the picture');
      await closePage(page);
    },
  },
  {
    name: 'keyboard: a focused button takes Tab, Enter and Space; Ctrl+M leaves the picture',
    async run() {
      runReplay('main', 'vga', '{snap keyboard_choice}');
      const page = await openPage('index.html', '?clock=' + CLOCK, '', '', {
        before: function () {
          Object.defineProperty(navigator, 'clipboard', { value: { writeText: function () { return Promise.resolve(); } } });
        },
      });
      await type(page, '2x');
      await page.keyboard.down('Control');
      await page.keyboard.press('m');
      await page.keyboard.up('Control');
      const focused = await page.evaluate(function () {
        const a = document.activeElement;
        return { id: a.id, tag: a.tagName, inControls: !!a.closest('#side') };
      });
      check(focused.inControls && focused.tag !== 'CANVAS', 'Ctrl+M left the focus on ' + JSON.stringify(focused));
      await page.keyboard.press('Tab');
      const next = await page.evaluate(function () { return document.activeElement.id; });
      check(next !== focused.id && next !== 'view', 'Tab on a button went to ' + JSON.stringify(next));
      await page.focus('#toggle-keybar');
      const barBefore = await page.$eval('#keybar', function (k) { return k.hidden; });
      await page.keyboard.press(' ');
      await page.waitForFunction(function (was) { return document.getElementById('keybar').hidden !== was; }, { timeout: WAIT_MS }, barBefore);
      await page.focus('#share');
      await page.keyboard.press('Enter');
      await page.waitForFunction(function () { return !document.getElementById('notice').hidden; }, { timeout: WAIT_MS });
      let typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typed === '2x', 'the keys on the buttons reached the program: ' + JSON.stringify(typed));
      // At the end Enter on the focused "Opnieuw beginnen" starts again.
      await page.focus('#view');
      await endRun(page);
      const onRestart = await page.evaluate(function () { return document.activeElement.id; });
      check(onRestart === 'restart', 'the focus at the end is on ' + onRestart);
      await page.keyboard.press('Enter');
      await page.waitForFunction(function () { return !window.hemelkam.ended; }, { timeout: WAIT_MS });
      await programIdle(page);
      await expectScreen(page, 'keyboard_choice', true);
      typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typed === '', 'the new run starts with ' + JSON.stringify(typed));
      await closePage(page);
    },
  },
  {
    name: 'key-bar taps after the end do not reach the next run',
    async run() {
      runReplay('main', 'vga', '{snap after_end_choice}');
      const page = await openPage('index.html', '?clock=' + CLOCK + '&keybar');
      await type(page, '2x{F1}');
      await endRun(page);
      await page.click('#keybar button[data-keys="1"]');
      await page.click('#restart');
      await programIdle(page);
      await expectScreen(page, 'after_end_choice', true);
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(typed === '', 'the new run got ' + JSON.stringify(typed));
      await closePage(page);
    },
  },
  {
    name: '?utcoffset=+02:00 as written: the "+" is a plus',
    async run() {
      const page = await openPage('index.html', '?clock=2026-07-01T23:00&precise&utcoffset=+02:00', '', 'America/New_York');
      await type(page, '2x{F1}');
      const lines = await messageLines(page);
      check(lines.length === 0, 'messages ' + JSON.stringify(lines));
      // The zone as given is the one a link passes on.
      await page.click('#share');
      const url = await page.$eval('#share-url', function (f) { return f.value; });
      check(url.includes('utcoffset=%2B02%3A00'), 'the link passes on ' + url);
      await closePage(page);
    },
  },
  {
    name: 'Deel deze hemel: copied with a confirmation on view, else the link on view and selected, or the phone\'s sharing',
    async run() {
      for (const viewport of [DESKTOP, PHONE_LANDSCAPE]) {
        const copied = await openPage('index.html', '?clock=' + CLOCK, '', '', {
          viewport: viewport,
          before: function () {
            Object.defineProperty(navigator, 'clipboard', { value: { writeText: function (text) {
              window.copiedText = text;
              return Promise.resolve();
            } } });
          },
        });
        await type(copied, '2x{F1}');
        await copied.click('#share');
        await copied.waitForFunction(function () { return !document.getElementById('notice').hidden; }, { timeout: WAIT_MS });
        check(await onView(copied, '#notice'), viewport.width + ': the confirmation is not on view');
        const notice = await copied.$eval('#notice', function (n) { return n.textContent; });
        check(notice === 'Link gekopieerd', 'the confirmation says ' + JSON.stringify(notice));
        const text = await copied.evaluate(function () { return window.copiedText; });
        check(/#keys=2x%7BF1%7D$/.test(text), 'copied ' + text);
        await closePage(copied);
      }
      // The clipboard refuses: the link on view, selected.
      const refused = await openPage('index.html', '?clock=' + CLOCK, '', '', {
        viewport: DESKTOP,
        before: function () {
          Object.defineProperty(navigator, 'clipboard', { value: { writeText: function () { return Promise.reject(new Error('no')); } } });
        },
      });
      await type(refused, '2x{F1}');
      await refused.click('#share');
      await refused.waitForFunction(function () { return !document.getElementById('share-link').hidden; }, { timeout: WAIT_MS });
      check(await onView(refused, '#share-url'), 'the link is not on view');
      const selected = await refused.$eval('#share-url', function (f) {
        return document.activeElement === f && f.selectionStart === 0 && f.selectionEnd === f.value.length && f.value.length > 0;
      });
      check(selected, 'the link is not selected');
      await closePage(refused);
      // The phone's own sharing (headless chromium has none: a stand-in).
      const shared = await openPage('index.html', '?clock=' + CLOCK, '', '', {
        viewport: PHONE_PORTRAIT,
        before: function () {
          navigator.share = function (data) { window.sharedData = data; return Promise.resolve(); };
        },
      });
      await type(shared, '2x{F1}');
      await shared.click('#share');
      await shared.waitForFunction(function () { return !!window.sharedData; }, { timeout: WAIT_MS });
      const data = await shared.evaluate(function () { return window.sharedData; });
      check(/\?clock=2000-01-01T00:00&utcoffset=.*#keys=2x%7BF1%7D$/.test(data.url), 'shared ' + JSON.stringify(data));
      await closePage(shared);
    },
  },
  {
    name: 'the site\'s root opens offline after the first visit',
    async run() {
      const context = await browser.createBrowserContext();
      const page = await openPage('', '', '', '', { context: context });
      await page.waitForFunction(async function () {
        const cache = await caches.open('hemelkam');
        const keys = (await cache.keys()).map(function (r) { return new URL(r.url).pathname; });
        return keys.includes('/') && keys.includes('/hemelkam-main.wasm');
      }, { timeout: WAIT_MS });
      await page.setOfflineMode(true);
      await page.reload();
      // The reload compiles the program again from the cache: on a loaded machine that takes a while.
      await page.waitForFunction(function () { return window.hemelkam && window.hemelkam.frames > 0; }, { timeout: WAIT_MS });
      await page.setOfflineMode(false);
      await closePage(page);
      await context.close();
    },
  },
  {
    name: 'a bad parameter of the address: one visible line each, in Dutch, its value shown as given',
    async run() {
      const page = await openPage('index.html', '?clock=morgen&longitude=' + encodeURIComponent('<b>oost</b>') +
                                  '&steprate=' + encodeURIComponent('1\n2'), '', '', { viewport: DESKTOP });
      const lines = await messageLines(page);
      check(lines.length === 3, 'message lines ' + JSON.stringify(lines));
      const all = lines.map(function (l) { return l.text; }).join('|');
      check(all.includes('"morgen"') && all.includes('"<b>oost</b>"') && all.includes('"1\\u{a}2"'), 'lines ' + all);
      check(lines.every(function (l) { return !l.html.includes('<b>') && l.height < 30; }), 'a line is not one plain line');
      check(!/ not | is YYYY| a clock| offset is/.test(all), 'English in ' + all);
      check(await onView(page, '#message'), 'the lines are not on view');
      await type(page, '2x');
      await closePage(page);
    },
  },
  {
    name: 'a long link replays unpaced up to its last drawing; a key ends a replay in progress',
    async run() {
      const steps = '1x' + '{Tab}'.repeat(12) + 'Y' + '{Tab}'.repeat(4) + '1 {F1}';
      const keys = steps + '{idle 3000}x';
      runReplay('main', 'ega', keys + '{snap long_link}');
      const started = Date.now();
      const page = await openSharedLink(baseUrl + '/index.html?clock=' + CLOCK + '#keys=' + encodeURIComponent(keys));
      const opened = Date.now() - started;
      await programIdle(page);
      await expectScreen(page, 'long_link');
      // About 3000 drawings, and no display frame waited for each (paced they take 50 s at 60 a second).
      const frames = await page.evaluate(function () { return window.hemelkam.nextFrames; });
      check(frames < 30, frames + ' display frames waited for while the link was replayed');
      console.log('  a link of 3000 stepped drawings opened in ' + opened + ' ms');
      await closePage(page);
      // A replay without end: the user's key ends it, and the record replays to the same screen.
      const endless = await openPage('index.html', '?clock=' + CLOCK, '#keys=' + encodeURIComponent(steps + '{idle 999999999}'));
      await press(endless, { key: 'x' });
      await programIdle(endless);
      const typed = await endless.evaluate(function () { return window.hemelkam.typedKeys(); });
      check(/\{F1\}\{idle \d+\}x$/.test(typed) && !typed.includes('999999999'), 'typed ' + typed);
      runReplay('main', 'ega', typed + '{snap ended_replay}');
      await expectScreen(endless, 'ended_replay');
      await closePage(endless);
    },
  },
  {
    name: 'a phone: the status rows in larger text under the picture, a tap on a field opens it by Tab or Shift-Tab',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK, '', '', { viewport: PHONE_PORTRAIT });
      await type(page, '2x{F1}');
      await page.waitForFunction(function () {
        const m = document.getElementById('status-mirror');
        return !m.hidden && m.textContent.includes('breedtegr');
      }, { timeout: WAIT_MS });
      const look = await page.$eval('#status-mirror', function (m) {
        const r = m.getBoundingClientRect(), v = document.getElementById('view').getBoundingClientRect();
        return { size: parseFloat(getComputedStyle(m).fontSize), below: r.top >= v.bottom - 1, width: r.width };
      });
      check(look.size >= 15 && look.below && look.width <= 390, 'the rows under the picture: ' + JSON.stringify(look));
      // The year (field 3) from the latitude the drawing left open: three Tabs; then the planets'
      // switch (field 11 of the 12 on one page) from the year: four Shift-Tabs, the shorter way.
      for (const [field, keys] of [[3, '{Tab}{Tab}{Tab}'], [11, '{S-Tab}{S-Tab}{S-Tab}{S-Tab}']]) {
        const before = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
        await page.tap('#status-mirror button[data-field="' + field + '"]');
        await page.waitForFunction(function (b, k) { return window.hemelkam.typedKeys() === b + k; }, { timeout: WAIT_MS },
                                   before, keys);
        await programIdle(page);
      }
      const typed = await page.evaluate(function () { return window.hemelkam.typedKeys(); });
      runReplay('main', 'vga', typed + '{snap mirror_fields}');
      await expectScreen(page, 'mirror_fields');
      await closePage(page);
    },
  },
  {
    name: 'Hier en nu: the real sky at the browser\'s place following the clock; refused, one line and nothing else',
    async run() {
      const granted = await browser.createBrowserContext();
      await granted.overridePermissions(baseUrl, ['geolocation']);
      const page = await openPage('index.html', '?clock=' + CLOCK, '', 'Europe/Amsterdam', { context: granted });
      await page.setGeolocation({ latitude: 52.37312, longitude: 4.89226 });
      check(await onView(page, '#here-now'), 'no "Hier en nu" on a local page');
      await type(page, '2x');
      await Promise.all([page.waitForNavigation(), page.click('#here-now')]);
      await page.waitForFunction(function () {
        const h = window.hemelkam;
        return h && h.frames > 0 && h.queuedKeys() === 0 && h.typedKeys().endsWith('Y{F1}');
      }, { timeout: WAIT_MS, polling: 20 });
      const there = await page.evaluate(function () {
        return { search: location.search, rows: document.getElementById('status-mirror').textContent,
                 messages: document.getElementById('message').textContent };
      });
      check(/^\?precise&latitude=52\.37&longitude=4\.89&utcoffset=%2B0[12]%3A00/.test(there.search), 'address ' + there.search);
      check(!/clock=/.test(there.search), 'the clock of the moment is not the address\'s: ' + there.search);
      check(/kloktijd Y/.test(there.rows) && /breedtegr 52/.test(there.rows), 'status rows ' + there.rows);
      check(there.messages === '', 'messages ' + there.messages);
      await closePage(page);
      await granted.close();
      const refused = await browser.createBrowserContext();
      await refused.overridePermissions(baseUrl, []);
      const other = await openPage('index.html', '?clock=' + CLOCK, '', '', { context: refused });
      await type(other, '2x');
      const address = await keptAddress(other);
      await other.click('#here-now');
      await other.waitForFunction(function () { return document.querySelectorAll('#message div').length === 1; }, { timeout: WAIT_MS });
      const after = await other.evaluate(function () {
        return { line: document.getElementById('message').textContent, href: location.href, typed: window.hemelkam.typedKeys() };
      });
      check(after.line.startsWith('Hier en nu:') && after.href === address && after.typed === '2x', 'refused: ' + JSON.stringify(after));
      await closePage(other);
      await refused.close();
    },
  },
  {
    name: 'Hier en nu stays hidden where the browser cannot give a place: a page not served securely, no geolocation',
    async run() {
      const cases = [
        ['not secure', function () { Object.defineProperty(window, 'isSecureContext', { get: function () { return false; } }); }],
        ['no geolocation', function () { Object.defineProperty(Navigator.prototype, 'geolocation', { get: function () { return undefined; } }); }],
      ];
      for (const [what, before] of cases) {
        const page = await openPage('index.html', '?clock=' + CLOCK, '', '', { before: before });
        const hidden = await page.$eval('#here-now', function (b) { return b.hidden; });
        check(hidden && !(await onView(page, '#here-now')), what + ': "Hier en nu" is offered');
        await closePage(page);
      }
    },
  },
  {
    name: 'the address keeps the session: a reload, the switch "Nauwkeurige hemel", and "Verder waar u was" on a fresh visit',
    async run() {
      runReplay('main', 'vga', '{snap fresh_choice}');
      const context = await browser.createBrowserContext();
      const keys = '2x{Tab}{Tab}{Tab}1999{F1}';
      const page = await openPage('index.html', '?clock=' + CLOCK, '', '', { context: context });
      check(await page.$eval('#resume', function (b) { return b.hidden; }), '"Verder waar u was" before any session');
      await type(page, keys);
      // The address is kept a little after each wait of the program: one may hold the keys up to
      // 1999 alone, kept while the program waited before {F1}; the reload needs them all.
      await page.waitForFunction(function (k) { return location.hash === '#keys=' + encodeURIComponent(k); },
                                 { timeout: WAIT_MS }, keys);
      const mine = await picturePixels(page);
      await page.reload();
      await linkTyped(page);
      check(await page.evaluate(function () { return window.hemelkam.typedKeys(); }) === keys, 'the reload lost the keys');
      check(mine === await picturePixels(page), 'the reload shows another sky');
      await Promise.all([page.waitForNavigation(), page.click('#real-sky')]);
      await linkTyped(page);
      const realSky = await page.evaluate(function () {
        return { typed: window.hemelkam.typedKeys(), checked: document.getElementById('real-sky').checked, search: location.search };
      });
      check(realSky.typed === keys && realSky.checked && realSky.search.includes('&precise'), 'the switch: ' + JSON.stringify(realSky));
      check(mine !== await picturePixels(page), 'the switch did not change the sky');
      await closePage(page);
      // A fresh visit: the defaults, and the last session one tap away.
      const fresh = await openPage('index.html', '?clock=' + CLOCK, '', '', { context: context });
      await programIdle(fresh);
      await expectScreen(fresh, 'fresh_choice', true);
      check(await onView(fresh, '#resume'), 'no "Verder waar u was"');
      await Promise.all([fresh.waitForNavigation(), fresh.click('#resume')]);
      await linkTyped(fresh);
      const back = await fresh.evaluate(function () { return { typed: window.hemelkam.typedKeys(), search: location.search }; });
      check(back.typed === keys && back.search.includes('&precise'), 'resumed ' + JSON.stringify(back));
      await closePage(fresh);
      await context.close();
    },
  },
  {
    name: 'the text for readers: the live region holds the info panel, and changes only when the program waits',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK);
      await programIdle(page);
      const choice = await page.$eval('#live', function (l) { return l.textContent; });
      check(/Hemelkam 1\.6/.test(choice) && /VGA driver/.test(choice), 'the driver choice is not in the live region: ' + choice.slice(0, 200));
      await type(page, '2x{F1}' + TO_SIRIUS + '{F2}');
      const lit = await page.$eval('#live', function (l) { return l.textContent; });
      await type(page, '{F4}');
      const panel = await page.$eval('#live', function (l) { return l.textContent; });
      check(panel.includes('Sirius') && panel.includes('breedtegr') && panel.split('\n').length > lit.split('\n').length + 2,
            'the info panel is not in the live region: ' + panel.slice(0, 300));
      const attributes = await page.$eval('#live', function (l) {
        const r = l.getBoundingClientRect();
        return { live: l.getAttribute('aria-live'), w: r.width, h: r.height };
      });
      check(attributes.live === 'polite' && attributes.w <= 1 && attributes.h <= 1, 'live region ' + JSON.stringify(attributes));
      await type(page, '{Esc}');
      const closed = await page.$eval('#live', function (l) { return l.textContent; });
      check(!closed.includes('Sirius'), 'the closed panel stays in the live region');
      await closePage(page);
      // While stepping the region is left alone.
      const stepping = await openPage('index.html', '?clock=' + CLOCK);
      await type(stepping, '1x' + '{Tab}'.repeat(12) + 'Y' + '{Tab}'.repeat(4) + '1 ');
      await stepping.evaluate(function () {
        window.liveChanges = 0;
        new MutationObserver(function () { window.liveChanges++; })
          .observe(document.getElementById('live'), { childList: true, characterData: true, subtree: true });
      });
      await stepping.keyboard.press('F1');
      await stepping.waitForFunction(function () { return window.hemelkam.frames > 40; }, { timeout: WAIT_MS });
      const changes = await stepping.evaluate(function () { return window.liveChanges; });
      check(changes <= 1, changes + ' changes of the live region while stepping');
      await press(stepping, { key: 'x' });
      await closePage(stepping);
    },
  },
  {
    name: 'installable: the manifest is valid, its icons of 192 and 512 pixels; a visible focus ring; the site folder holds only the site',
    async run() {
      const page = await openPage('index.html', '?clock=' + CLOCK);
      const session = await page.createCDPSession();
      const manifest = await session.send('Page.getAppManifest');
      check(manifest.errors.length === 0, 'manifest errors ' + JSON.stringify(manifest.errors));
      const data = JSON.parse(manifest.data);
      check(data.name === 'Hemelkam' && data.display === 'standalone' && data.orientation === 'landscape' &&
            data.start_url === './', 'manifest ' + manifest.data);
      const sizes = await page.evaluate(async function (icons) {
        return Promise.all(icons.map(async function (icon) {
          const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
          return icon.sizes + '=' + bitmap.width + 'x' + bitmap.height;
        }));
      }, data.icons);
      check(sizes.join(' ') === '192x192=192x192 512x512=512x512', 'icons ' + sizes.join(' '));
      await type(page, '2x');
      await page.keyboard.down('Control');
      await page.keyboard.press('m');
      await page.keyboard.up('Control');
      const ring = await page.evaluate(function () {
        const s = getComputedStyle(document.activeElement);
        return { style: s.outlineStyle, width: parseFloat(s.outlineWidth), tag: document.activeElement.tagName };
      });
      check(ring.tag === 'BUTTON' && ring.style !== 'none' && ring.width >= 2, 'focus ring ' + JSON.stringify(ring));
      await closePage(page);
      const files = fs.readdirSync(buildWeb);
      const stray = files.filter(function (f) { return !/\.(html|js|wasm|css|png|txt|webmanifest)$/.test(f); });
      check(stray.length === 0, 'not for a web host: ' + stray.join(' '));
      for (const f of ['index.html', 'help.html', 'hemelkam-main.wasm', 'hemelkam-192.png', 'hemelkam-512.png', 'hemelkam.webmanifest'])
        check(files.includes(f), 'the site lacks ' + f);
    },
  },
  {
    name: 'the manual page: the manual as text, page by page, as the printer gets it',
    async run() {
      const file = path.join(expectedDir, 'manual_printer.txt');
      runReplay('help', 'vga', 'P', ['--printer', file]);
      const printed = decodeCp437(file).split('\f').filter(function (p) { return p !== ''; });
      const page = await openPage('help.html');
      await programIdle(page);
      const sections = await page.$$eval('#manual-text section', function (s) {
        return s.map(function (section) {
          return { heading: section.querySelector('h2').textContent,
                   text: Array.from(section.querySelectorAll('p')).map(function (p) { return p.textContent; }).join(' ') };
        });
      });
      check(sections.length === printed.length, sections.length + ' pages of text for ' + printed.length + ' printed');
      sections.forEach(function (section, i) {
        check(section.heading === 'Bladzijde ' + (i + 1) + ' van ' + printed.length, 'heading ' + section.heading);
        const words = function (t) { return t.replace(/\s+/g, ' ').trim(); };
        check(words(section.text) === words(printed[i]), 'page ' + (i + 1) + ' is not the printed one');
      });
      await closePage(page);
    },
  },
  {
    name: 'the screen kept awake while the sky follows the clock, quietly without where refused',
    async run() {
      for (const grant of [true, false]) {
        const page = await openPage('index.html', '?clock=' + CLOCK, '', '', {
          before: new Function('window.wakeRequests = 0; Object.defineProperty(navigator, "wakeLock", { value: { request: function () {' +
            ' window.wakeRequests++; return ' + (grant ? 'Promise.resolve({ addEventListener: function () {},' +
            ' release: function () { window.wakeReleased = true; return Promise.resolve(); } })' : 'Promise.reject(new Error("no"))') + '; } } });'),
        });
        await type(page, '1x' + '{Tab}'.repeat(13) + 'Y');
        check(await page.evaluate(function () { return window.wakeRequests; }) === 0, 'kept awake before the clock-follow');
        await page.keyboard.press('F1');
        await page.waitForFunction(function () { return window.wakeRequests > 0; }, { timeout: WAIT_MS });
        const state = await page.evaluate(function () {
          return { lock: window.hemelkam.wakeLock, messages: document.getElementById('message').textContent };
        });
        check(state.lock === grant && state.messages === '', JSON.stringify(state));
        await closePage(page);
      }
    },
  },
  {
    name: 'Hier en nu: asked with a time-out; timed out or unavailable, one line each and nothing else',
    async run() {
      for (const [code, line] of [[3, 'Hier en nu: de plaats kwam niet op tijd'], [2, 'Hier en nu: de plaats is niet bekend']]) {
        const page = await openPage('index.html', '?clock=' + CLOCK, '', '', {
          before: new Function('Object.defineProperty(navigator, "geolocation", { value: { getCurrentPosition: function (ok, fail, o) {' +
            ' window.asked = o; setTimeout(function () { fail({ code: ' + code + ' }); }, 0); } } });'),
        });
        await type(page, '2x');
        const address = await keptAddress(page);
        await page.click('#here-now');
        await page.waitForFunction(function () { return document.querySelectorAll('#message div').length > 0; }, { timeout: WAIT_MS });
        const after = await page.evaluate(function () {
          return { lines: Array.from(document.querySelectorAll('#message div')).map(function (d) { return d.textContent; }),
                   href: location.href, typed: window.hemelkam.typedKeys(), asked: window.asked };
        });
        check(after.lines.length === 1 && after.lines[0] === line && after.href === address && after.typed === '2x',
              code + ': ' + JSON.stringify(after));
        check(after.asked && after.asked.timeout > 0, 'asked without a time-out: ' + JSON.stringify(after.asked));
        await closePage(page);
      }
    },
  },
];

async function main() {
  const server = await serve(pageFile);
  baseUrl = 'http://127.0.0.1:' + server.address().port;
  browser = await launchChromium(['--autoplay-policy=no-user-gesture-required']);
  let passed = 0;
  for (const c of CASES) {
    if (filter && !c.name.includes(filter)) continue;
    const started = Date.now();
    try {
      await c.run();
      passed++;
      console.log('PASS ' + c.name + ' (' + (Date.now() - started) + ' ms)');
    } catch (error) {
      failures.push(c.name);
      console.log('FAIL ' + c.name + ': ' + (error && error.stack || error));
    }
  }
  await browser.close();
  server.close();
  fs.rmSync(expectedDir, { recursive: true, force: true });
  console.log(passed + ' passed, ' + failures.length + ' failed');
  process.exit(failures.length ? 1 : 0);
}

main().catch(function (error) {
  console.error(error);
  process.exit(1);
});
