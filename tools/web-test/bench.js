// Figures of the browser build in headless Chromium (SwiftShader WebGL 2): the download, the first
// frame after navigation with a warm cache, and the gym's frame at 390 x 844 run back to back.
//   node tools/web-test/bench.js [build-web]
// Prints the figures; it asserts nothing (the goals are read off these numbers).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('./serve');
const { launch, openGamePage } = require('./browser');
const { probe, waitFor } = require('./smoke');

async function main() {
  const dir = process.argv[2] || 'build-web';
  let total = 0;
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const bytes = fs.readFileSync(path.join(dir, f));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gz;
    console.log(`${f.padEnd(11)} ${(bytes.length / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(3)} MB gzip`);
  }
  console.log(`download    ${(total / 1e6).toFixed(3)} MB gzip in all`);

  const server = await serve(dir, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch();
  try {
    const prepare = 'set-pref FirtOpen int 1\nset-pref _FillWaterMaleScrawny float 45\nset-pref _StaminaMaleScrawny float 100\nwait 1\n';
    const first = await openGamePage(browser, { args: ['--headless', '--test-config', '--script', '/p.ips'],
                                                files: { '/p.ips': prepare } });
    await first.page.goto(`${base}/index.html`);
    await first.page.waitForFunction(() => window.ironpulseExitCode === 0 && !window.ironpulseSaving, { timeout: 60000 });
    await first.page.close();
    const viewport = { width: 390, height: 844, deviceScaleFactor: 1 };
    const firstFrames = [];
    let page;
    for (let i = 0; i < 4; i++) {  // the first load fills the cache; the later ones are warm
      if (page) await page.close();
      ({ page } = await openGamePage(browser, { viewport, context: first.ctx }));
      await page.goto(`${base}/index.html?args=--test-config`);
      await page.waitForFunction(() => window.ironpulseFirstFrameMs !== undefined, { timeout: 30000 });
      if (i > 0) firstFrames.push(await page.evaluate(() => window.ironpulseFirstFrameMs));
    }
    firstFrames.sort((a, b) => a - b);
    console.log(`first frame ${firstFrames.map((v) => v.toFixed(0)).join(', ')} ms after navigation (warm cache)`);
    await waitFor(page, 'active Player/CharBoy', (a) => a === 'true', 30000, 'the gym');
    await new Promise((r) => setTimeout(r, 2000));
    const runs = [];
    for (let i = 0; i < 5; i++) runs.push(Number(await probe(page, 'time-frames 60')));
    runs.sort((a, b) => a - b);
    console.log(`gym frame   ${runs[2].toFixed(2)} ms median of 5 x 60 frames at 390x844 (${runs.map((v) => v.toFixed(2)).join(', ')})`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
