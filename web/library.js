// The bridge from the web backend (platform/backends/web.cpp) to the page (web/page.js): each
// function hands its work to the page object the page passed in as Module.hkPage. The waits
// suspend the program (Asyncify) until the page wakes it.
mergeInto(LibraryManager.library, {
  hk_web_present: function (pixels, width, height) {
    Module.hkPage.present(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
  },

  // Until input arrives or the milliseconds are over; waiting_for_key tells the page that the
  // program has nothing else to do.
  hk_web_wait: function (milliseconds, waiting_for_key) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.hkPage.wait(milliseconds, waiting_for_key !== 0, function () { wakeUp(0); });
    });
  },

  // Until the browser's next display frame.
  hk_web_next_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.hkPage.nextFrame(function () { wakeUp(0); });
    });
  },

  // Until the user starts the program again.
  hk_web_ended: function (code) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.hkPage.ended(code, function () { wakeUp(0); });
    });
  },

  hk_web_beep: function () {
    Module.hkPage.beep();
  },

  // The bell's tone (Hz, milliseconds) and how long the picture flashes where none can sound.
  hk_web_bell: function (toneHz, toneMs, visibleMs) {
    Module.hkPage.setBell(toneHz, toneMs, visibleMs);
  },

  // The local time: year, month, day, day of the week, hour, minute, second, hundredths.
  hk_web_clock: function (out) {
    var now = Module.hkPage.clockNow();
    var parts = [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getDay(), now.getHours(),
                 now.getMinutes(), now.getSeconds(), Math.floor(now.getMilliseconds() / 10)];
    for (var i = 0; i < 8; i++) HEAP32[(out >> 2) + i] = parts[i];
  },

  // The program's clock starts at this local date and time.
  hk_web_start_clock: function (year, month, day, hour, minute, second) {
    Module.hkPage.setClock([year, month, day, hour, minute, second]);
  },

  // The print job written so far is complete: the page opens the print dialog.
  hk_web_print_done: function () {
    Module.hkPage.printDone();
  },

  // A character device whose bytes go to the page's print job.
  hk_web_printer_device__deps: ['$FS'],
  hk_web_printer_device: function (path) {
    var name = UTF8ToString(path);
    try {
      FS.stat(name);
      return;
    } catch (e) {
    }
    var device = FS.makedev(64, 0);
    FS.registerDevice(device, {
      open: function (stream) { stream.seekable = false; },
      close: function (stream) {},
      read: function () { return 0; },
      // The file system hands the bytes over as signed numbers: the page gets them as 0 to 255.
      write: function (stream, buffer, offset, length) {
        Module.hkPage.printWrite(new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length));
        return length;
      },
    });
    FS.mkdev(name, device);
  },
});
