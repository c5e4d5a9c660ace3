// A static file server for the browser build, on 127.0.0.1 only.
//   node tools/web-test/serve.js DIR [PORT]     (PORT 0 or absent: any free port)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

// Serves files under root; a path that leaves it, or anything but GET and HEAD, is refused.
function serve(root, port, extra) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    if (extra && extra(req, res)) return;
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405); res.end(); return; }
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { rel = null; }
    const file = rel === null ? null : path.resolve(root, '.' + (rel.endsWith('/') ? rel + 'index.html' : rel));
    if (!file || (file !== root && !file.startsWith(root + path.sep))) { res.writeHead(403); res.end(); return; }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           'Content-Length': st.size, 'Cache-Control': 'no-cache' });
      if (req.method === 'HEAD') { res.end(); return; }
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port || 0, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2] || 'build-web';
  serve(dir, Number(process.argv[3] || 0)).then((server) => {
    console.log(`Ironpulse is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }, (err) => { console.error(`cannot serve ${dir}: ${err.message}`); process.exit(1); });
}
