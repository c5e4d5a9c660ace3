// Headless Chromium for the browser build's tests: Debian's chromium-headless-shell (WebGL 2 on
// SwiftShader), driven by puppeteer-core, pages served on 127.0.0.1 by serve.js.
'use strict';
const fs = require('fs');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.IRONPULSE_CHROMIUM || '/usr/bin/chromium-headless-shell';

async function launch() {
  if (!fs.existsSync(CHROMIUM)) throw new Error(`no browser at ${CHROMIUM} (set IRONPULSE_CHROMIUM)`);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--autoplay-policy=no-user-gesture-required',
    // A page in the background must keep its frames and timers going.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows'];
  // Chromium refuses to start as root with its sandbox on; users run it without this flag.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, protocolTimeout: 600000 });
}

// A page of its own storage (a fresh IndexedDB: every run starts as a first start), with the
// game's options and files handed over before the page's scripts run. `log` collects the console.
async function openGamePage(browser, { args, files, viewport, context }) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.setViewport(viewport || { width: 390, height: 844 });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  if (args || files) {
    await page.evaluateOnNewDocument((a, f) => {
      if (a) window.ironpulseArgs = a;
      if (f) window.ironpulseFiles = f;
    }, args || null, files || null);
  }
  return { ctx, page, log };
}

// Waits until the game tells the page its run ended; the exit status, or null on time-out.
async function waitForExit(page, timeoutMs) {
  try {
    await page.waitForFunction(() => window.ironpulseExitCode !== undefined, { timeout: timeoutMs, polling: 200 });
  } catch (e) {
    return null;
  }
  return page.evaluate(() => window.ironpulseExitCode);
}

// A file of the page's file system, or null.
async function readPageFile(page, path) {
  const b64 = await page.evaluate((p) => {
    try {
      const bytes = Module.FS.readFile(p);
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    } catch (e) {
      return null;
    }
  }, path);
  return b64 === null ? null : Buffer.from(b64, 'base64');
}

// Share of pixels that differ between two PNGs of the same size (a pixel differs when one of its
// channels is more than `tolerance` apart), worked out by the browser's own image decoder.
async function pixelDifference(page, pngA, pngB, tolerance) {
  return page.evaluate(async (a, b, tol) => {
    async function pixels(b64) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(img, 0, 0);
      return { w: c.width, h: c.height, data: g.getImageData(0, 0, c.width, c.height).data };
    }
    const pa = await pixels(a), pb = await pixels(b);
    if (pa.w !== pb.w || pa.h !== pb.h) return { error: `sizes differ: ${pa.w}x${pa.h} and ${pb.w}x${pb.h}` };
    let differing = 0;
    for (let i = 0; i < pa.data.length; i += 4) {
      if (Math.abs(pa.data[i] - pb.data[i]) > tol || Math.abs(pa.data[i + 1] - pb.data[i + 1]) > tol ||
          Math.abs(pa.data[i + 2] - pb.data[i + 2]) > tol) differing++;
    }
    return { fraction: differing / (pa.w * pa.h) };
  }, pngA.toString('base64'), pngB.toString('base64'), tolerance);
}

module.exports = { launch, openGamePage, waitForExit, readPageFile, pixelDifference };
