// The page side of Hemelkam in the browser, for both programs: the screen canvas and its sharp
// scaling, keys, taps and the key bar, the buttons, the bell, the clock, links that open a sky and
// the address that keeps the session, sharing, the place of "Hier en nu", the text of the screen
// for readers, and the manual's printing and text. What each key means is decided by the
// program's web backend (platform/backends/web.cpp); web/library.js is the bridge it calls.
'use strict';

(function () {
  // ---- The page's texts: every word the page itself shows, from the catalogues ----------------

  // The page's language and its texts (web/page_language.js, from texts/catalogue.*.txt); say()
  // fills each "{}" of a text with the next value.
  const language = window.hemelkamLanguage;
  function say(key) {
    const values = Array.prototype.slice.call(arguments, 1);
    return language.text(key).replace(/\{\}/g, function () { return values.length ? String(values.shift()) : ''; });
  }

  const body = document.body;
  const program = body.dataset.program;
  const screen = document.getElementById('screen');
  const view = document.getElementById('view');
  const picture = document.getElementById('picture');
  const app = document.getElementById('app');
  const side = document.getElementById('side');
  const message = document.getElementById('message');
  const notice = document.getElementById('notice');
  const keybar = document.getElementById('keybar');
  const restartButton = document.getElementById('restart');
  const screenContext = screen.getContext('2d');
  const viewContext = view.getContext('2d');
  // The whole-number enlargement between the mode's pixels and the smooth last step.
  const sharp = document.createElement('canvas');
  const sharpContext = sharp.getContext('2d');

  // ---- The address ----------------------------------------------------------------------------

  // The address's parameters by name (the first of each), decoded as written: a "+" stays a "+"
  // (as in ?utcoffset=+02:00), where a form's encoding would make it a blank.
  function addressParameters(search) {
    const found = new Map();
    for (const part of search.replace(/^\?/, '').split('&')) {
      if (!part) continue;
      const eq = part.indexOf('=');
      const name = eq < 0 ? part : part.slice(0, eq);
      const raw = eq < 0 ? '' : part.slice(eq + 1);
      let value = raw;
      try {
        value = decodeURIComponent(raw);
      } catch (e) {
        pendingMessages.push(say('web_bad_encoding', name, shown(raw)));
      }
      if (!found.has(name)) found.set(name, value);
    }
    return found;
  }

  // A value from outside as the page shows it: quoted, control and invisible characters written
  // as \u{...}, a long value cut short.
  const SHOWN_MOST = 60;
  function shown(value) {
    return '"' + escaped(value, SHOWN_MOST) + '"';
  }
  // The same without the quotes, cut at most characters.
  function escaped(value, most) {
    let text = '';
    for (const c of String(value)) {
      const code = c.codePointAt(0);
      const invisible = code < 0x20 || (code >= 0x7f && code < 0xa0) || code === 0x2028 || code === 0x2029 ||
        (code >= 0x200b && code <= 0x200f) || (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
      text += invisible ? '\\u{' + code.toString(16) + '}' : c;
    }
    const chars = Array.from(text);
    if (chars.length > most) text = chars.slice(0, most).join('') + '\u2026';
    return text;
  }
  // The program's reply, which quotes the value as given, shown as one line.
  const REPLY_MOST = 200;
  function reply(text) { return escaped(text, REPLY_MOST); }

  const pendingMessages = [];
  const params = addressParameters(location.search);
  const initialSearch = location.search;
  const realSky = params.has('precise');

  // ---- Messages -------------------------------------------------------------------------------

  // One line more under the picture (each fault of the address its own line).
  function addMessage(text) {
    const line = document.createElement('div');
    line.textContent = text;
    message.appendChild(line);
    message.hidden = false;
  }
  for (const text of pendingMessages) addMessage(text);

  // A short confirmation in view, gone after a while.
  const NOTICE_MS = 5000;
  let noticeTimer = 0;
  function notify(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.hidden = true; }, NOTICE_MS);
  }

  // What the tests and the curious can watch: the state of the run.
  const status = {
    firstFrameAt: 0,  // performance.now() of the first picture
    frames: 0,        // pictures shown
    nextFrames: 0,    // display frames the program waited for
    waitingForKey: false, // the program waits for a key and none is waiting
    waits: 0,         // waits for a key so far
    queuedKeys: function () { return module ? module._hk_web_queued_keys() : 0; },
    typedKeys: function () { return module ? typedKeys() : ''; },
    bells: 0,
    visibleBells: 0,  // bells shown on the picture's edge (no sound yet)
    displayRate: null, // frames a second as measured at the start (0: not known)
    ended: false,
    exitCode: null,
    printed: null,    // the last print job: an array of pages, each an array of lines
    wakeLock: false,  // the screen is kept awake
  };
  window.hemelkam = status;

  let module = null;
  let wake = null;        // ends the program's current wait
  let waitTimer = 0;
  let audio = null;       // the bell's sound, once the page has been touched
  let clockShift = 0;     // milliseconds from the browser's clock to the program's
  // A clock from the address not yet read by the program (ms): its first reading is that very
  // moment, so that the real sky's seconds of the start values are the address's own however long
  // the page took to load, and a shared link gives the receiver the same sky.
  let clockUnread = null;
  let startClock = '';    // the clock the program started from, YYYY-MM-DDTHH:MM
  let startOffset = '';   // the offset from UT of the zone it was read in, +HH:MM
  let leavingOnRequest = false; // the page itself asked to leave full screen
  let keyboardLocked = false;
  let printBytes = [];
  let cp437 = null;

  function typedKeys() { return module.UTF8ToString(module._hk_web_typed_keys()); }

  // ---- The picture --------------------------------------------------------------------------

  // The picture's place in the page's area for it, and its enlargement, as the layer decides them
  // (platform/picture_scale.h): the largest 4:3 area; the mode's pixels repeated by whole factors,
  // then scaled on with filtering when the factors do not fill the picture exactly.
  function scaling() {
    const ratio = window.devicePixelRatio || 1;
    const rect = picture.getBoundingClientRect();
    const drawableW = Math.max(1, Math.floor(rect.width * ratio));
    const drawableH = Math.max(1, Math.floor(rect.height * ratio));
    const out = module._hk_web_picture_scaling(drawableW, drawableH, screen.width, screen.height) >> 2;
    const v = module.HEAP32;
    return { w: Math.max(1, v[out + 2]), h: Math.max(1, v[out + 3]), imageW: v[out + 6], imageH: v[out + 7],
             linear: v[out + 8] !== 0, ratio: ratio };
  }

  function drawView() {
    if (!module) return;
    const s = scaling();
    if (view.width !== s.w || view.height !== s.h) {
      view.width = s.w;
      view.height = s.h;
    }
    view.style.width = s.w / s.ratio + 'px';
    view.style.height = s.h / s.ratio + 'px';
    if (!s.linear) {
      viewContext.imageSmoothingEnabled = false;
      viewContext.drawImage(screen, 0, 0, s.w, s.h);
      return;
    }
    if (sharp.width !== s.imageW || sharp.height !== s.imageH) {
      sharp.width = s.imageW;
      sharp.height = s.imageH;
    }
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(screen, 0, 0, s.imageW, s.imageH);
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'low';
    viewContext.drawImage(sharp, 0, 0, s.w, s.h);
  }

  function present(pixels, width, height) {
    if (screen.width !== width || screen.height !== height) {
      screen.width = width;
      screen.height = height;
    }
    const image = new ImageData(new Uint8ClampedArray(pixels), width, height);
    screenContext.putImageData(image, 0, 0);
    drawView();
    if (status.frames === 0) status.firstFrameAt = performance.now();
    status.frames++;
    screenChanged();
  }

  window.addEventListener('resize', drawView);
  document.addEventListener('fullscreenchange', drawView);

  // ---- Waiting ------------------------------------------------------------------------------

  function wakeProgram() {
    if (!wake) return;
    const resume = wake;
    wake = null;
    clearTimeout(waitTimer);
    status.waitingForKey = false;
    resume();
  }

  // The program waits until input arrives or the time is up.
  function wait(milliseconds, waitingForKey, resume) {
    wake = resume;
    status.waitingForKey = waitingForKey;
    if (waitingForKey) {
      status.waits++;
      programWaitsForKey();
    }
    clockFollowWaits(waitingForKey);
    waitTimer = setTimeout(wakeProgram, Math.max(0, milliseconds));
  }

  // A moment for the browser: input is taken and the picture shown; the program goes on at the
  // next display frame.
  function nextFrame(resume) {
    status.nextFrames++;
    requestAnimationFrame(function () { resume(); });
  }

  // Input wakes the program after the event's own handling is done.
  function inputArrived() {
    if (wake) setTimeout(wakeProgram, 0);
  }

  // ---- Keys ---------------------------------------------------------------------------------

  // What the backend's key table made of a key event (WebKeyAction in platform/backends/web.h).
  const KEY_ACTION = { none: 0, deliver: 1, holdBack: 2, fullScreen: 3, leavePicture: 4 };

  function withString(text, call) {
    const length = module.lengthBytesUTF8(text) + 1;
    const pointer = module._malloc(length);
    module.stringToUTF8(text, pointer, length);
    try {
      return call(pointer);
    } finally {
      module._free(pointer);
    }
  }

  function modifiers(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
      (event.metaKey ? 8 : 0) | (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
  }

  // Keys belong to the program while the picture (or nothing in particular) has the focus; a
  // focused control keeps its own (Tab, Enter, Space act on it).
  function keysForProgram(target) {
    return !target || target === view || target === picture || target === app || target === body ||
      target === document.documentElement;
  }

  // Ctrl+M: the focus from the picture to the first control on view.
  function leavePicture() {
    for (const control of side.querySelectorAll('button, a[href], input')) {
      if (control.offsetParent === null) continue;
      control.focus();
      return;
    }
  }

  function onKeyDown(event) {
    if (!module || event.isComposing || !keysForProgram(event.target)) return;
    unlockAudio();
    const action = withString(event.key, function (pointer) {
      return module._hk_web_key(pointer, modifiers(event));
    });
    if (action === KEY_ACTION.none) return;
    event.preventDefault();
    if (action === KEY_ACTION.fullScreen) toggleFullScreen();
    if (action === KEY_ACTION.leavePicture) leavePicture();
    inputArrived();
  }
  window.addEventListener('keydown', onKeyDown, true);

  // Keys in the replay tool's language; false with the message shown when the text is malformed
  // or too long (the program's reply, in the page's language, names the fault), and then nothing
  // is typed. replay: a session to replay unpaced (a link, the address of a reload), which any
  // key or tap of the user ends.
  function typeKeys(text, what, replay) {
    const error = withString(text, function (pointer) {
      return module.UTF8ToString(replay ? module._hk_web_replay_keys(pointer) : module._hk_web_type_keys(pointer));
    });
    if (error) {
      addMessage(say('web_bad_keys', what, reply(error)));
      return false;
    }
    inputArrived();
    return true;
  }

  for (const button of keybar.querySelectorAll('button[data-keys]')) {
    button.addEventListener('pointerdown', function (event) { event.preventDefault(); });
    button.addEventListener('click', function () {
      unlockAudio();
      if (module) typeKeys(button.dataset.keys, say('web_key_typed'));
      view.focus();
    });
  }
  const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  keybar.hidden = !(coarse || 'ontouchstart' in window || params.has('keybar'));
  document.getElementById('toggle-keybar').addEventListener('click', function () {
    keybar.hidden = !keybar.hidden;
    drawView();
    view.focus();
  });

  // ---- Taps and clicks ------------------------------------------------------------------------

  const DOUBLE_TAP_MS = 400;
  const DOUBLE_TAP_DISTANCE = 24; // CSS pixels
  let lastTap = null;
  let pressed = null;

  view.addEventListener('pointerdown', function (event) {
    unlockAudio();
    view.focus();
    // The main button (or a finger) only.
    pressed = event.button === 0 ? { x: event.clientX, y: event.clientY } : null;
    event.preventDefault();
  });
  view.addEventListener('pointerup', function (event) {
    if (pressBecameGesture()) pressed = null; // a drag or a pinch: no tap
    if (!module || !pressed) return;
    const moved = Math.hypot(event.clientX - pressed.x, event.clientY - pressed.y);
    pressed = null;
    if (moved > DOUBLE_TAP_DISTANCE) return;
    const rect = view.getBoundingClientRect();
    const x = Math.floor((event.clientX - rect.left) / rect.width * view.width);
    const y = Math.floor((event.clientY - rect.top) / rect.height * view.height);
    const now = performance.now();
    const double = lastTap !== null && now - lastTap.time < DOUBLE_TAP_MS &&
      Math.hypot(event.clientX - lastTap.x, event.clientY - lastTap.y) < DOUBLE_TAP_DISTANCE;
    lastTap = double ? null : { time: now, x: event.clientX, y: event.clientY };
    module._hk_web_tap(x, y, view.width, view.height, double ? 2 : 1);
    inputArrived();
    event.preventDefault();
  });
  view.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // ---- Drags, the wheel and pinches on the picture ------------------------------------------
  // One finger or the main button dragged beyond a few of the page's pixels turns the view (the
  // backend decides when a press is a drag); the wheel, and two fingers drawn apart or together,
  // change the focal length by notches.

  const WHEEL_PIXELS_PER_NOTCH = 100; // a wheel that reports pixels
  const WHEEL_LINES_PER_NOTCH = 3;    // one that reports lines
  const PINCH_FACTOR = 1.25;          // the fingers' distance grows by this for one notch
  const fingers = new Map();          // pointerId: where each pointer on the picture is
  const gesture = { claimed: false, pinch: null, wheelRest: 0 };

  // True while the press that ends now became a drag or a pinch: it is no tap.
  function pressBecameGesture() { return gesture.claimed; }

  function canvasPixel(clientX, clientY) {
    const rect = view.getBoundingClientRect();
    return { x: Math.floor((clientX - rect.left) / rect.width * view.width),
             y: Math.floor((clientY - rect.top) / rect.height * view.height) };
  }

  function pinchSpan() {
    const [a, b] = Array.from(fingers.values());
    return { distance: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  }

  function onGestureDown(event) {
    if (!module) return;
    if (fingers.size === 0) gesture.claimed = false;
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (view.setPointerCapture) view.setPointerCapture(event.pointerId);
    if (fingers.size === 1) {
      const p = canvasPixel(event.clientX, event.clientY);
      module._hk_web_press(p.x, p.y, view.width, view.height);
      return;
    }
    // A second finger: a drag of the first ends where it is, and the two pinch.
    gesture.claimed = true;
    if (gesture.pinch) return;
    const first = fingers.values().next().value;
    const p = canvasPixel(first.x, first.y);
    if (module._hk_web_release(p.x, p.y, view.width, view.height)) inputArrived();
    gesture.pinch = { start: pinchSpan().distance, sent: 0 };
  }

  function onGestureMove(event) {
    if (!module || !fingers.has(event.pointerId)) return;
    fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (gesture.pinch) {
      if (fingers.size < 2 || gesture.pinch.start <= 0) return;
      const span = pinchSpan();
      const notches = Math.round(Math.log(span.distance / gesture.pinch.start) / Math.log(PINCH_FACTOR));
      if (!Number.isFinite(notches) || notches === gesture.pinch.sent) return;
      const p = canvasPixel(span.x, span.y);
      module._hk_web_wheel(notches - gesture.pinch.sent, p.x, p.y, view.width, view.height);
      gesture.pinch.sent = notches;
      inputArrived();
      return;
    }
    const p = canvasPixel(event.clientX, event.clientY);
    if (module._hk_web_move(p.x, p.y, view.width, view.height)) {
      gesture.claimed = true;
      inputArrived();
    }
  }

  function onGestureUp(event) {
    if (!module || !fingers.has(event.pointerId)) return;
    fingers.delete(event.pointerId);
    if (gesture.pinch) {
      if (fingers.size === 0) gesture.pinch = null;
      return;
    }
    const p = canvasPixel(event.clientX, event.clientY);
    if (module._hk_web_release(p.x, p.y, view.width, view.height)) inputArrived();
  }

  function onWheel(event) {
    event.preventDefault();
    if (!module) return;
    const perNotch = event.deltaMode === 1 ? WHEEL_LINES_PER_NOTCH
      : event.deltaMode === 2 ? 1 : WHEEL_PIXELS_PER_NOTCH;
    // Turned away from the user (up) is a longer focal length.
    gesture.wheelRest -= event.deltaY / perNotch;
    const notches = Math.trunc(gesture.wheelRest);
    if (notches === 0) return;
    gesture.wheelRest -= notches;
    const p = canvasPixel(event.clientX, event.clientY);
    module._hk_web_wheel(notches, p.x, p.y, view.width, view.height);
    inputArrived();
  }

  view.addEventListener('pointerdown', onGestureDown);
  view.addEventListener('pointermove', onGestureMove);
  view.addEventListener('pointerup', onGestureUp);
  view.addEventListener('pointercancel', onGestureUp);
  view.addEventListener('wheel', onWheel, { passive: false });

  // ---- Full screen ----------------------------------------------------------------------------

  // The whole page goes full screen, the key bar and the buttons with the picture.
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      leavingOnRequest = true;
      document.exitFullscreen().catch(function () { leavingOnRequest = false; });
      return;
    }
    if (!app.requestFullscreen) return;
    app.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      // With the keyboard locked, Esc reaches the program; holding it down leaves full screen.
      if (navigator.keyboard && navigator.keyboard.lock) {
        return navigator.keyboard.lock(['Escape']).then(function () { keyboardLocked = true; });
      }
    }).catch(function () {});
  }

  // Each change event is one step in or out; they may come after the state has changed again, so
  // the step is counted rather than read from the document.
  let inFullScreen = false;
  document.addEventListener('fullscreenchange', function () {
    inFullScreen = !inFullScreen;
    if (inFullScreen) return;
    // Without the lock the browser took Esc to leave full screen: it reaches the program too.
    if (!leavingOnRequest && !keyboardLocked && module) typeKeys('{Esc}', 'Esc');
    if (keyboardLocked && navigator.keyboard) navigator.keyboard.unlock();
    keyboardLocked = false;
    leavingOnRequest = false;
  });
  document.getElementById('full-screen').addEventListener('click', function () {
    unlockAudio();
    toggleFullScreen();
    view.focus();
  });

  // ---- Screenshot -----------------------------------------------------------------------------

  let screenshotNumber = 0;
  document.getElementById('screenshot').addEventListener('click', function () {
    view.toBlob(function (blob) {
      if (!blob) return;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'hemelkam-' + String(++screenshotNumber).padStart(3, '0') + '.png';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    }, 'image/png');
    view.focus();
  });

  // ---- The bell -------------------------------------------------------------------------------

  // The tone and the flash are the backend's (set at its start), the same as the window's.
  const bell = { toneHz: 0, toneSeconds: 0, visibleMs: 0 };
  const BEEP_GAIN = 0.08;
  let beepUntil = 0;

  function setBell(toneHz, toneMs, visibleMs) {
    bell.toneHz = toneHz;
    bell.toneSeconds = toneMs / 1000;
    bell.visibleMs = visibleMs;
  }

  // Sound may start only after the user has touched the page.
  function unlockAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try { audio = new Context(); } catch (e) { audio = null; return; }
    }
    if (audio.state === 'suspended') audio.resume().catch(function () {});
  }

  function beep() {
    status.bells++;
    if (audio && audio.state === 'running') {
      // Bells in quick succession do not pile up into a long tone.
      if (audio.currentTime < beepUntil) return;
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = bell.toneHz;
      gain.gain.value = BEEP_GAIN;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
      beepUntil = audio.currentTime + bell.toneSeconds;
      oscillator.stop(beepUntil);
      return;
    }
    status.visibleBells++;
    view.classList.add('bell');
    setTimeout(function () { view.classList.remove('bell'); }, bell.visibleMs);
  }

  // ---- The clock ------------------------------------------------------------------------------

  function twoDigits(n) { return String(n).padStart(2, '0'); }

  function clockText(date) {
    return String(date.getFullYear()).padStart(4, '0') + '-' + twoDigits(date.getMonth() + 1) + '-' +
      twoDigits(date.getDate()) + 'T' + twoDigits(date.getHours()) + ':' + twoDigits(date.getMinutes());
  }

  // The offset from UT of the browser's zone at a moment, as +HH:MM.
  function offsetText(date) {
    const east = -date.getTimezoneOffset();
    const size = Math.abs(east);
    return (east < 0 ? '-' : '+') + twoDigits(Math.floor(size / 60)) + ':' + twoDigits(size % 60);
  }

  // The local time the program sees: the browser's, or from ?clock= onwards.
  function clockNow() {
    if (clockUnread !== null) {
      clockShift = clockUnread - Date.now();
      clockUnread = null;
    }
    const now = new Date(Date.now() + clockShift);
    if (!startClock) {
      startClock = clockText(now);
      startOffset = offsetText(now);
    }
    return now;
  }

  function setClock(parts) {
    const start = new Date(2000, 0, 1, 0, 0, 0, 0);
    start.setFullYear(parts[0], parts[1] - 1, parts[2]);
    start.setHours(parts[3], parts[4], parts[5], 0);
    clockShift = start.getTime() - Date.now();
    clockUnread = start.getTime();
  }

  // ---- Links that open a sky, and the address that keeps the session ---------------------------

  function linkKeys() {
    const hash = location.hash;
    if (!hash.startsWith('#keys=')) return null;
    try {
      return decodeURIComponent(hash.slice(6));
    } catch (e) {
      addMessage(say('web_bad_encoding', '#keys', shown(hash.slice(6))));
      return null;
    }
  }

  // The sky options of the address that a link to this sky carries on.
  const SKY_PARAMETERS = ['latitude', 'longitude', 'limit', 'milkyway', 'deepsky', 'steprate'];

  // A link to the session so far: the same clock, read in the same zone (the real sky turns it
  // into UT), the same sky options (realSky: the real sky or not), the language (lang) and the
  // keys the program got, so that the page it opens replays the run up to where it is.
  function sessionUrl(realSky, lang) {
    let query = '?clock=' + (startClock || clockText(clockNow()));
    const offset = params.has('utcoffset') ? params.get('utcoffset') : startOffset;
    query += '&utcoffset=' + encodeURIComponent(offset);
    if (realSky) query += '&precise';
    for (const name of SKY_PARAMETERS)
      if (params.has(name)) query += '&' + name + '=' + encodeURIComponent(params.get(name));
    if (lang === 'en') query += '&lang=en';
    return location.origin + location.pathname + query + '#keys=' + encodeURIComponent(typedKeys());
  }

  // The address follows the session (a reload replays it) and the last session is remembered for
  // "Verder waar u was"; a session without keys leaves the address as it came.
  const SESSION_STORE = 'hemelkam.session';
  const KEEP_ADDRESS_MS = 300;
  let keepTimer = 0;
  function keepAddress() {
    clearTimeout(keepTimer);
    keepTimer = 0;
    if (!module || program !== 'main' || status.ended) return;
    if (!typedKeys()) return;
    const url = sessionUrl(realSky, language.lang);
    if (url !== location.href) history.replaceState(null, '', url);
    try { localStorage.setItem(SESSION_STORE, url); } catch (e) { /* no storage: nothing kept */ }
  }
  // Soon after the program began to wait (it wakes now and then while it waits, which changes
  // nothing), at most once for each while.
  function keepAddressSoon() {
    if (!keepTimer) keepTimer = setTimeout(keepAddress, KEEP_ADDRESS_MS);
  }
  document.addEventListener('visibilitychange', function () { if (document.hidden) keepAddress(); });
  window.addEventListener('pagehide', keepAddress);

  // "Verder waar u was" brings back the session that was the last when the page opened; it stays
  // while a new one begins (the picture keeps its place).
  const resumeButton = document.getElementById('resume') || document.createElement('button');
  function offerResume() {
    if (program !== 'main' || location.hash.startsWith('#keys=')) return;
    let saved = null;
    try { saved = localStorage.getItem(SESSION_STORE); } catch (e) { saved = null; }
    if (!saved || !/#keys=./.test(saved)) return;
    resumeButton.hidden = false;
    resumeButton.addEventListener('click', function () { location.assign(saved); });
  }
  offerResume();

  // ---- Sharing --------------------------------------------------------------------------------

  const shareButton = document.getElementById('share');
  const shareField = document.getElementById('share-url');

  // The link in view, selected, for the user to copy.
  function showLink(url) {
    shareField.value = url;
    document.getElementById('share-link').hidden = false;
    shareField.scrollIntoView({ block: 'nearest' });
    shareField.focus();
    shareField.select();
  }

  // The phone's own sharing where there is one, else the clipboard with a confirmation, else the
  // link in view.
  function share() {
    if (!module) return;
    const url = sessionUrl(realSky, language.lang);
    shareField.value = url;
    const copy = function () {
      if (!navigator.clipboard || !navigator.clipboard.writeText) {
        showLink(url);
        notify(say('web_link_shown'));
        return;
      }
      navigator.clipboard.writeText(url).then(function () {
        notify(say('web_link_copied'));
      }, function () {
        showLink(url);
        notify(say('web_link_shown'));
      });
    };
    if (navigator.share) {
      navigator.share({ title: document.title, url: url }).catch(function (error) {
        if (!error || error.name !== 'AbortError') copy();
      });
      return;
    }
    copy();
  }
  if (shareButton) shareButton.addEventListener('click', share);

  const realSkySwitch = document.getElementById('real-sky');
  if (realSkySwitch) {
    realSkySwitch.checked = realSky;
    realSkySwitch.addEventListener('change', function () {
      // The session goes on in the other sky; without keys yet, the same address in the other sky.
      if (module && typedKeys()) {
        location.assign(sessionUrl(realSkySwitch.checked, language.lang));
        return;
      }
      const next = new URLSearchParams(location.search);
      if (realSkySwitch.checked) next.set('precise', ''); else next.delete('precise');
      const query = next.toString().replace(/=(&|$)/g, '$1');
      location.search = query ? '?' + query : '';
    });
  }

  // The switch to the other language keeps the session: the same run, replayed in that language.
  const languageSwitch = document.getElementById('language');
  if (languageSwitch) {
    languageSwitch.addEventListener('click', function (event) {
      if (!module) return;
      event.preventDefault();
      location.href = sessionUrl(realSky, language.other);
    });
  }

  // ---- Here and now ---------------------------------------------------------------------------

  // The place from the browser, asked for only on the user's tap; the program starts again in the
  // real sky there, on the two-page display, following the clock of this moment in this zone.
  const HERE_TIME_LIMIT_MS = 15000;
  const HERE_DECIMALS = 2;
  // The two-page display, past the intro, kloktijd on (the 14th field), and the drawing started.
  const HERE_KEYS = '1x' + '{Tab}'.repeat(13) + 'Y{F1}';
  const hereButton = document.getElementById('here-now');
  function rounded(degrees) {
    const factor = Math.pow(10, HERE_DECIMALS);
    return String(Math.round(degrees * factor) / factor);
  }
  function hereAndNow() {
    navigator.geolocation.getCurrentPosition(function (position) {
      let query = '?precise&latitude=' + rounded(position.coords.latitude) + '&longitude=' +
        rounded(position.coords.longitude) + '&utcoffset=' + encodeURIComponent(offsetText(new Date()));
      if (params.has('steprate')) query += '&steprate=' + encodeURIComponent(params.get('steprate'));
      if (language.lang === 'en') query += '&lang=en';
      location.assign(location.origin + location.pathname + query + '#keys=' + encodeURIComponent(HERE_KEYS));
    }, function (error) {
      const code = error && error.code;
      addMessage(say(code === 1 ? 'web_here_refused' : code === 3 ? 'web_here_timed_out' : 'web_here_unavailable'));
    }, { timeout: HERE_TIME_LIMIT_MS, maximumAge: 0, enableHighAccuracy: false });
  }
  if (hereButton && window.isSecureContext && navigator.geolocation) {
    hereButton.hidden = false;
    hereButton.addEventListener('click', hereAndNow);
  }

  // ---- The screen kept awake while the sky follows the clock ----------------------------------

  let wakeLock = null;
  let wakeLockAsked = false;
  function keepAwake(wanted) {
    if (wanted && !wakeLock && !wakeLockAsked && navigator.wakeLock && !document.hidden) {
      wakeLockAsked = true;
      navigator.wakeLock.request('screen').then(function (lock) {
        wakeLockAsked = false;
        wakeLock = lock;
        status.wakeLock = true;
        lock.addEventListener('release', function () {
          wakeLock = null;
          status.wakeLock = false;
        });
      }, function () { wakeLockAsked = false; }); // refused: the screen sleeps as it would
    } else if (!wanted && wakeLock) {
      wakeLock.release().catch(function () {});
      wakeLock = null;
      status.wakeLock = false;
    }
  }

  // ---- The screen as text: the larger status rows, and the text for readers -------------------

  const mirror = document.getElementById('status-mirror');
  const live = document.getElementById('live');
  const MIRROR_EVERY_MS = 250;
  let mirrorShownAt = -Infinity;
  let mirrorText = null;
  let mirrorTimer = 0;
  let fieldLayout = null;

  // Each change of the picture: the status rows under it and the wake lock, a few times a second.
  function screenChanged() {
    if (!module || !module._hk_web_status_rows) return;
    const now = performance.now();
    clearTimeout(mirrorTimer);
    if (now - mirrorShownAt < MIRROR_EVERY_MS) {
      mirrorTimer = setTimeout(screenChanged, MIRROR_EVERY_MS);
      return;
    }
    mirrorShownAt = now;
    showStatusRows(module.UTF8ToString(module._hk_web_status_rows()));
  }

  // The sky follows the clock while the program, set to follow it, waits for no key (between its
  // drawings); a key wait (a field open, the end) lets the screen sleep again.
  function clockFollowWaits(waitingForKey) {
    if (!module || !module._hk_web_clock_follow_on) return;
    keepAwake(!waitingForKey && module._hk_web_clock_follow_on() !== 0);
  }

  // The keys that open a field from the current one, a Tab or Shift-Tab at a time, the shorter way.
  function keysToField(field) {
    const n = module._hk_web_field_cycle();
    const current = module._hk_web_current_field();
    const from = current >= 0 && current < n ? current : -1;
    const forward = from < 0 ? field + 1 : (field - from + n) % n;
    const backward = from < 0 ? n - field : (from - field + n) % n;
    if (forward === 0) return '{S-Tab}{Tab}';
    return forward <= backward ? '{Tab}'.repeat(forward) : '{S-Tab}'.repeat(backward);
  }

  function showStatusRows(text) {
    if (!mirror) return;
    if (text === mirrorText) return;
    mirrorText = text;
    mirror.hidden = !text;
    mirror.textContent = '';
    if (!text) return;
    if (!fieldLayout) {
      const at = module._hk_web_field_layout() >> 2;
      fieldLayout = [];
      for (let i = 0; module.HEAP32[at + 3 * i] !== 0; i++)
        fieldLayout.push({ field: i, row: module.HEAP32[at + 3 * i], first: module.HEAP32[at + 3 * i + 1],
                           last: module.HEAP32[at + 3 * i + 2] });
    }
    const cycle = module._hk_web_field_cycle();
    const rows = text.split('\n');
    mirror.setAttribute('aria-label', say('web_status_rows'));
    rows.slice(0, 3).forEach(function (row, index) {
      const line = document.createElement('div');
      line.className = 'row';
      const chars = Array.from(row);
      const fields = fieldLayout.filter(function (f) { return f.row === 23 + index && f.field < cycle; });
      let column = 1;
      for (const f of fields) {
        if (f.first > column) line.appendChild(document.createTextNode(chars.slice(column - 1, f.first - 1).join('')));
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.field = String(f.field);
        button.textContent = chars.slice(f.first - 1, f.last).join('').trim() || '\u00a0';
        button.addEventListener('click', function () {
          if (module) typeKeys(keysToField(f.field), say('web_key_typed'));
        });
        line.appendChild(button);
        column = f.last + 1;
      }
      if (column <= chars.length) line.appendChild(document.createTextNode(chars.slice(column - 1).join('')));
      mirror.appendChild(line);
    });
  }

  // When the program waits for a key a drawing, a panel or a screen is finished: the text on view
  // for screen readers and the browser's search, and the address of the session.
  function programWaitsForKey() {
    if (module && module._hk_web_screen_text) {
      const text = module.UTF8ToString(module._hk_web_screen_text());
      if (live && live.textContent !== text) live.textContent = text;
    }
    screenChanged();
    keepAddressSoon();
  }

  // ---- The manual as text ---------------------------------------------------------------------

  // The manual's printed pages as the page's own text, each paragraph its lines.
  function showManualText() {
    const article = document.getElementById('manual-text');
    if (!article || !module._hk_web_manual_text) return;
    const lang = language.lang === 'en' ? '--lang=en' : '';
    const pages = withString(lang, function (pointer) {
      return module.UTF8ToString(module._hk_web_manual_text(pointer));
    }).split('\f').filter(function (p) { return p; });
    article.textContent = '';
    pages.forEach(function (page, index) {
      const section = document.createElement('section');
      const heading = document.createElement('h2');
      heading.textContent = say('web_manual_page', index + 1, pages.length);
      section.appendChild(heading);
      let paragraph = [];
      const flush = function () {
        if (!paragraph.length) return;
        const p = document.createElement('p');
        p.textContent = paragraph.join('\n');
        section.appendChild(p);
        paragraph = [];
      };
      for (const line of page.split('\n')) {
        if (line.trim() === '') flush(); else paragraph.push(line.trim());
      }
      flush();
      article.appendChild(section);
    });
    article.hidden = false;
  }

  // ---- Printing the manual ------------------------------------------------------------------------

  // Bytes of the code page, 0 to 255.
  function printWrite(bytes) {
    for (let i = 0; i < bytes.length; i++) printBytes.push(bytes[i]);
  }

  // The job as the printer got it (the program has gone back to reading keys): lines ended by
  // CR LF, pages ended by a form feed. Each page becomes one printed sheet.
  function printDone() {
    if (!printBytes.length) return;
    if (!cp437) {
      const table = module._hk_web_cp437_table();
      cp437 = Array.from(module.HEAPU32.subarray(table >> 2, (table >> 2) + 256),
                         function (c) { return String.fromCodePoint(c); });
    }
    let text = '';
    for (const b of printBytes) text += b === 13 || b === 10 || b === 12 ? String.fromCharCode(b) : cp437[b];
    printBytes = [];
    const pages = text.split('\f');
    if (pages[pages.length - 1] === '') pages.pop();
    const sheets = pages.map(function (page) {
      const lines = page.split('\r\n');
      if (lines[lines.length - 1] === '') lines.pop();
      return lines;
    });
    status.printed = sheets;
    const out = document.getElementById('print-out');
    out.textContent = '';
    for (const lines of sheets) {
      const pre = document.createElement('pre');
      pre.textContent = lines.join('\n');
      out.appendChild(pre);
    }
    setTimeout(function () { window.print(); }, 0);
  }

  // ---- The end of a run -------------------------------------------------------------------------

  function ended(code, resume) {
    status.ended = true;
    status.exitCode = code;
    status.waitingForKey = false;
    keepAwake(false);
    restartButton.hidden = false;
    restartButton.focus();
    restartButton.onclick = function () {
      restartButton.hidden = true;
      status.ended = false;
      status.exitCode = null;
      startClock = ''; // the new run reads the clock afresh
      startOffset = '';
      // The address no longer holds the session that ended.
      if (program === 'main' && location.hash) history.replaceState(null, '', location.pathname + initialSearch);
      view.focus();
      resume();
    };
  }

  // ---- Start ------------------------------------------------------------------------------------

  const page = {
    present: present,
    wait: wait,
    nextFrame: nextFrame,
    beep: beep,
    setBell: setBell,
    clockNow: clockNow,
    printWrite: printWrite,
    printDone: printDone,
    ended: ended,
    setClock: setClock,
  };

  // The options of the address that are the program's arguments: the real sky (?precise), the
  // place (?longitude=DEG, the start latitude ?latitude=DEG), the limiting magnitude (?limit=MAG)
  // and what the real sky leaves out (?milkyway=0, ?deepsky=0), those with a value checked first:
  // one the program would refuse is named in a line of its own (and the program ignores it); the
  // language (?lang=en).
  const ARGUMENTS = [
    { name: 'longitude', option: '--longitude=', message: 'web_bad_longitude' },
    { name: 'latitude', option: '--latitude=', message: 'web_bad_latitude' },
    { name: 'limit', option: '--limit=', message: 'web_bad_limit' },
  ];
  function programArguments() {
    const args = realSky ? ['--precise'] : [];
    if (language.lang === 'en') args.push('--lang=en');
    for (const a of ARGUMENTS) if (params.has(a.name)) args.push(a.option + params.get(a.name));
    if (params.get('milkyway') === '0') args.push('--no-milky-way');
    if (params.get('deepsky') === '0') args.push('--no-deep-sky');
    return args;
  }
  function checkArguments() {
    if (!module._hk_web_argument_refused) return;
    for (const a of ARGUMENTS) {
      if (!params.has(a.name)) continue;
      const refused = withString(a.option + params.get(a.name), function (pointer) {
        return module._hk_web_argument_refused(pointer);
      });
      if (refused) addMessage(say(a.message, shown(params.get(a.name))));
    }
  }

  // The display's rate from the intervals of a few animation frames (their median), rounded to
  // whole frames a second; 0 when the frames do not come (a hidden tab) or come at no display's
  // rate, and the backend keeps its default. Six intervals: the first screen waits for them (a
  // tenth of a second at 60 Hz) while the program loads.
  const RATE_FRAMES = 6;
  const RATE_TIME_LIMIT_MS = 1000;
  function measureDisplayRate() {
    return new Promise(function (resolve) {
      const stamps = [];
      let done = false;
      function finish(rate) {
        if (done) return;
        done = true;
        status.displayRate = rate;
        resolve(rate);
      }
      setTimeout(function () { finish(0); }, RATE_TIME_LIMIT_MS);
      function frame(stamp) {
        if (done) return;
        stamps.push(stamp);
        if (stamps.length <= RATE_FRAMES) {
          requestAnimationFrame(frame);
          return;
        }
        const intervals = [];
        for (let i = 1; i < stamps.length; i++) intervals.push(stamps[i] - stamps[i - 1]);
        intervals.sort(function (a, b) { return a - b; });
        const median = intervals[Math.floor(intervals.length / 2)];
        finish(median > 0 ? Math.round(1000 / median) : 0);
      }
      requestAnimationFrame(frame);
    });
  }
  const displayRate = measureDisplayRate();

  // The address's settings handed to the program before it starts.
  function applyAddress() {
    const clock = params.get('clock');
    if (clock !== undefined) {
      const error = withString(clock, function (pointer) {
        return module.UTF8ToString(module._hk_web_set_clock(pointer));
      });
      if (error) addMessage(say('web_bad_clock', reply(error)));
    }
    if (params.has('utcoffset') && module._hk_web_set_utc_offset) {
      const error = withString(params.get('utcoffset'), function (pointer) {
        return module.UTF8ToString(module._hk_web_set_utc_offset(pointer));
      });
      if (error) addMessage(say('web_bad_zone', reply(error)));
    }
    if (params.has('steprate')) {
      const warning = withString(params.get('steprate'), function (pointer) {
        return module.UTF8ToString(module._hk_web_set_step_rate(pointer));
      });
      if (warning) addMessage(say('web_bad_step_rate', shown(params.get('steprate')), module._hk_web_step_rate()));
    }
    checkArguments();
    showManualText();
    const keys = linkKeys();
    if (keys) typeKeys(keys, say('web_link_keys'), true);
  }

  // The program's download and compilation begin at once; it runs when the display's rate is
  // known too.
  function start() {
    const factory = window[body.dataset.factory];
    let rate = 0;
    const options = {
      hkPage: page,
      arguments: programArguments(),
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      preRun: [function (m) {
        m.addRunDependency('display-rate');
        displayRate.then(function (measured) {
          rate = measured;
          m.removeRunDependency('display-rate');
        });
      }],
      onRuntimeInitialized: function () {
        module = this;
        // The page's language first: the program's replies below are in it.
        withString(language.lang, function (pointer) { module._hk_web_set_language(pointer); });
        module._hk_web_set_display_rate(rate);
        applyAddress();
      },
    };
    factory(options).then(function (instance) { module = instance; });
    view.focus();
  }

  if (language.unknown !== null) addMessage(say('web_bad_language', shown(language.unknown)));

  // Offline once loaded (web/offline.js keeps the files).
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('offline.js').catch(function () {});

  const script = document.createElement('script');
  script.src = body.dataset.module;
  script.onload = start;
  script.onerror = function () { addMessage(say('web_not_loaded')); };
  document.body.appendChild(script);
})();
