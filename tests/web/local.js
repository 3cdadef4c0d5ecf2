// What the browser tests and the figures share: a server on the loopback address for the built
// pages, and Debian's chromium started headless through puppeteer-core.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};

// Serves the files that fileFor(pathname) names (404 when it names none or the file cannot be
// read) on a free port of 127.0.0.1; resolves to the server once it listens.
function serve(fileFor) {
  const server = http.createServer(function (request, response) {
    const url = new URL(request.url, 'http://localhost');
    const file = fileFor(url.pathname);
    fs.readFile(file || '', function (error, data) {
      if (error || !file) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise(function (resolve) {
    server.listen(0, '127.0.0.1', function () { resolve(server); });
  });
}

// Chromium headless with the given extra flags; without its sandbox only when run as root, where
// it will not start with one.
function launchChromium(flags) {
  const args = (flags || []).slice();
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: args });
}

module.exports = { serve, launchChromium };
