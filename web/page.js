// The page side of Hemelkam in the browser, for both programs: the screen canvas and its sharp
// scaling, keys, taps and the key bar, the buttons, the bell, the clock, links that open a sky,
// and the manual's printing. What each key means is decided by the program's web backend
// (platform/backends/web.cpp); web/library.js is the bridge the backend calls.
'use strict';

(function () {
  const body = document.body;
  const params = new URLSearchParams(location.search);
  const precise = params.has('precise');
  const language = window.hemelkamLanguage;
  const pageText = language.text;
  const screen = document.getElementById('screen');
  const view = document.getElementById('view');
  const picture = document.getElementById('picture');
  const message = document.getElementById('message');
  const keybar = document.getElementById('keybar');
  const restartButton = document.getElementById('restart');
  const screenContext = screen.getContext('2d');
  const viewContext = view.getContext('2d');
  // The whole-number enlargement between the mode's pixels and the smooth last step.
  const sharp = document.createElement('canvas');
  const sharpContext = sharp.getContext('2d');

  // What the tests and the curious can watch: the state of the run.
  const status = {
    firstFrameAt: 0,  // performance.now() of the first picture
    frames: 0,        // pictures shown
    waitingForKey: false, // the program waits for a key and none is waiting
    waits: 0,         // waits for a key so far
    queuedKeys: function () { return module ? module._hk_web_queued_keys() : 0; },
    typedKeys: function () { return module ? module.UTF8ToString(module._hk_web_typed_keys()) : ''; },
    bells: 0,
    visibleBells: 0,  // bells shown on the picture's edge (no sound yet)
    displayRate: null, // frames a second as measured at the start (0: not known)
    ended: false,
    exitCode: null,
    printed: null,    // the last print job: an array of pages, each an array of lines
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

  function showMessage(text) {
    message.textContent = text;
    message.hidden = !text;
  }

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
    if (waitingForKey) status.waits++;
    waitTimer = setTimeout(wakeProgram, Math.max(0, milliseconds));
  }

  // A moment for the browser: input is taken and the picture shown; the program goes on at the
  // next display frame.
  function nextFrame(resume) {
    requestAnimationFrame(function () { resume(); });
  }

  // Input wakes the program after the event's own handling is done.
  function inputArrived() {
    if (wake) setTimeout(wakeProgram, 0);
  }

  // ---- Keys ---------------------------------------------------------------------------------

  // What the backend's key table made of a key event (WebKeyAction in platform/backends/web.h).
  const KEY_ACTION = { none: 0, deliver: 1, holdBack: 2, fullScreen: 3 };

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

  function onKeyDown(event) {
    if (!module || event.isComposing) return;
    const target = event.target;
    if (target && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA')) return;
    unlockAudio();
    const action = withString(event.key, function (pointer) {
      return module._hk_web_key(pointer, modifiers(event));
    });
    if (action === KEY_ACTION.none) return;
    event.preventDefault();
    if (action === KEY_ACTION.fullScreen) toggleFullScreen();
    inputArrived();
  }
  window.addEventListener('keydown', onKeyDown, true);

  // Keys in the replay tool's language (the key bar, links); false with the message shown when
  // the text is malformed, and then nothing is typed.
  function typeKeys(text, what) {
    const error = withString(text, function (pointer) {
      return module.UTF8ToString(module._hk_web_type_keys(pointer));
    });
    if (error) {
      showMessage(what + ' ' + pageText('web_not_typed') + ' ' + error);
      return false;
    }
    inputArrived();
    return true;
  }

  for (const button of keybar.querySelectorAll('button')) {
    button.addEventListener('pointerdown', function (event) { event.preventDefault(); });
    button.addEventListener('click', function () {
      unlockAudio();
      if (module) typeKeys(button.dataset.keys, pageText('web_key_typed'));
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

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      leavingOnRequest = true;
      document.exitFullscreen().catch(function () { leavingOnRequest = false; });
      return;
    }
    if (!picture.requestFullscreen) return;
    picture.requestFullscreen({ navigationUI: 'hide' }).then(function () {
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

  // ---- Links that open a sky -------------------------------------------------------------------

  function linkKeys() {
    const hash = location.hash;
    if (!hash.startsWith('#keys=')) return null;
    try {
      return decodeURIComponent(hash.slice(6));
    } catch (e) {
      showMessage(pageText('web_link_badly_coded'));
      return null;
    }
  }

  // The run so far as a link in the given language: the same clock, read in the same zone (the
  // real sky turns it into UT), the same sky options, and the keys typed, so that the page it
  // opens replays the run up to where it is.
  function sessionLink(lang) {
    const keys = module.UTF8ToString(module._hk_web_typed_keys());
    let query = '?clock=' + (startClock || clockText(clockNow()));
    const offset = params.has('utcoffset') ? params.get('utcoffset') : startOffset;
    query += '&utcoffset=' + encodeURIComponent(offset);
    if (precise) query += '&precise';
    if (params.has('longitude')) query += '&longitude=' + encodeURIComponent(params.get('longitude'));
    for (const name of ['limit', 'milkyway', 'deepsky'])
      if (params.has(name)) query += '&' + name + '=' + encodeURIComponent(params.get(name));
    if (params.has('latitude')) query += '&latitude=' + encodeURIComponent(params.get('latitude'));
    if (params.has('steprate')) query += '&steprate=' + encodeURIComponent(params.get('steprate'));
    if (lang === 'en') query += '&lang=en';
    return location.origin + location.pathname + query + '#keys=' + encodeURIComponent(keys);
  }

  // The switch to the other language keeps the session: the same run, replayed in that language.
  const languageSwitch = document.getElementById('language');
  if (languageSwitch) {
    languageSwitch.addEventListener('click', function (event) {
      if (!module) return;
      event.preventDefault();
      location.href = sessionLink(language.other);
    });
  }

  const shareButton = document.getElementById('share');
  if (shareButton) {
    shareButton.addEventListener('click', function () {
      if (!module) return;
      const url = sessionLink(language.lang);
      const field = document.getElementById('share-url');
      field.value = url;
      document.getElementById('share-link').hidden = false;
      field.select();
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(url).catch(function () {});
      view.focus();
    });
  }

  const preciseSwitch = document.getElementById('precise');
  if (preciseSwitch) {
    preciseSwitch.checked = precise;
    preciseSwitch.addEventListener('change', function () {
      const next = new URLSearchParams(location.search);
      if (preciseSwitch.checked) next.set('precise', ''); else next.delete('precise');
      const query = next.toString().replace(/=(&|$)/g, '$1');
      location.search = query ? '?' + query : '';
    });
  }

  // ---- Printing the manual ------------------------------------------------------------------------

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
    restartButton.hidden = false;
    restartButton.focus();
    restartButton.onclick = function () {
      restartButton.hidden = true;
      status.ended = false;
      status.exitCode = null;
      startClock = ''; // the new run reads the clock afresh
      startOffset = '';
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

  // The real sky when the address asks for it (?precise, ?longitude=DEG), its limiting magnitude
  // (?limit=MAG) and what it leaves out (?milkyway=0, ?deepsky=0); the start latitude
  // (?latitude=DEG); the language (?lang=en).
  function programArguments() {
    const args = precise ? ['--precise'] : [];
    if (language.lang === 'en') args.push('--lang=en');
    if (params.has('longitude')) args.push('--longitude=' + params.get('longitude'));
    if (params.has('latitude')) args.push('--latitude=' + params.get('latitude'));
    if (params.has('limit')) args.push('--limit=' + params.get('limit'));
    if (params.get('milkyway') === '0') args.push('--no-milky-way');
    if (params.get('deepsky') === '0') args.push('--no-deep-sky');
    return args;
  }

  // The display's rate from the intervals of a few animation frames (their median), rounded to
  // whole frames a second; 0 when the frames do not come (a hidden tab) or come at no display's
  // rate, and the backend keeps its default.
  const RATE_FRAMES = 12;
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

  function start(rate) {
    const factory = window[body.dataset.factory];
    const options = {
      hkPage: page,
      arguments: programArguments(),
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onRuntimeInitialized: function () {
        module = this;
        // The page's language first: the program's replies below are in it.
        withString(language.lang, function (pointer) { module._hk_web_set_language(pointer); });
        module._hk_web_set_display_rate(rate);
        const clock = params.get('clock');
        if (clock !== null) {
          const error = withString(clock, function (pointer) {
            return module.UTF8ToString(module._hk_web_set_clock(pointer));
          });
          if (error) showMessage(pageText('web_clock_unused') + ' ' + error);
        }
        if (params.has('utcoffset') && module._hk_web_set_utc_offset) {
          const error = withString(params.get('utcoffset'), function (pointer) {
            return module.UTF8ToString(module._hk_web_set_utc_offset(pointer));
          });
          if (error) showMessage(pageText('web_zone_unused') + ' ' + error);
        }
        if (params.has('steprate')) {
          const warning = withString(params.get('steprate'), function (pointer) {
            return module.UTF8ToString(module._hk_web_set_step_rate(pointer));
          });
          if (warning) showMessage(pageText('web_step_rate') + ' ' + warning);
        }
        const keys = linkKeys();
        if (keys) typeKeys(keys, pageText('web_link_keys'));
      },
    };
    factory(options).then(function (instance) { module = instance; });
    view.focus();
  }

  if (language.unknown !== null) showMessage(pageText('web_bad_language') + ' ' + language.unknown);

  // Offline once loaded (web/offline.js keeps the files).
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('offline.js').catch(function () {});

  const script = document.createElement('script');
  script.src = body.dataset.module;
  script.onload = function () { displayRate.then(start); };
  script.onerror = function () { showMessage(pageText('web_not_loaded')); };
  document.body.appendChild(script);
})();
