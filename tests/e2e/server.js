'use strict';
// A static HTTP server for one exhibit folder on 127.0.0.1, on a port the
// system picks. It records every request with the status it answered, so a
// test can see requests the browser made outside any page's view.

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const CONTENT_TYPES = {
  '.htm': 'text/html',
  '.html': 'text/html',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.png': 'image/png',
  '.gif': 'image/gif',
  '.bmp': 'image/bmp',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain',
};
const INDEX_PAGES = ['index.htm', 'index.html'];
// A page asked for under this prefix is sent up to its last script element
// and the answer is left open, so a test can leave a page while it loads.
const STALL_PREFIX = 'glx~stall/';

// What a stalled answer sends of a page: everything before its last
// script element (the page's own script, which exhibit pages keep at the
// end); half of any other file.
function stalledPart(data) {
  const script = data.toString('latin1').toUpperCase().lastIndexOf('<SCRIPT');
  return data.subarray(0, script > 0 ? script : data.length / 2);
}

// The file a request names, or an HTTP status when there is none to send.
function resolveRequest(root, method, url) {
  if (method !== 'GET' && method !== 'HEAD') return 405;
  let rel;
  try {
    rel = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return 400;
  }
  if (rel.includes('\0')) return 400;
  let file = path.resolve(root, '.' + rel);
  try {
    file = fs.realpathSync(file);
    if (fs.statSync(file).isDirectory()) {
      const index = INDEX_PAGES.map((name) => path.join(file, name)).find((f) => fs.existsSync(f));
      if (!index) return 404;
      file = index;
    }
  } catch {
    return 404;
  }
  // Checked after symbolic links are followed, so none leads out of the folder.
  if (file !== root && !file.startsWith(root + path.sep)) return 403;
  return file;
}

// Resolves to { url, requests, close() }; url ends in '/'. The server never
// keeps the process alive on its own, and close() ends open connections.
function serve(dir) {
  const root = fs.realpathSync(dir);
  const requests = [];
  const server = http.createServer((req, res) => {
    res.on('finish', () => requests.push({ method: req.method, url: req.url, status: res.statusCode }));
    const stalled = req.url.startsWith(`/${STALL_PREFIX}`);
    const url = stalled ? req.url.slice(STALL_PREFIX.length) : req.url;
    const target = resolveRequest(root, req.method, url);
    if (typeof target === 'number') {
      res.writeHead(target, { 'Content-Type': 'text/plain' });
      res.end(`${target}\n`);
      return;
    }
    const type = CONTENT_TYPES[path.extname(target).toLowerCase()] || 'application/octet-stream';
    if (stalled) {
      res.writeHead(200, { 'Content-Type': type });
      res.write(stalledPart(fs.readFileSync(target)));
      return;
    }
    res.writeHead(200, { 'Content-Type': type, 'Content-Length': fs.statSync(target).size });
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(target).on('error', () => res.destroy()).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      server.unref();
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

module.exports = { serve, STALL_PREFIX };
