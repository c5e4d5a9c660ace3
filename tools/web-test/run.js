// The browser build's tests (make test-web):
//   e2e     every driver script of tests/e2e, run headless inside the page; the screenshots each
//           script takes are compared with the native build's pictures of the same script
//   smoke   the game as a player meets it: first frame, the choice clicked, taps paying coins,
//           a reload that keeps the save
// node tools/web-test/run.js --web build-web --native build [--out build-web/test] [e2e] [smoke]
//                            [--only NAME]
// Prints one line per test and a closing "N passed, M failed"; exits 1 when any failed.
'use strict';
const fs = require('fs');
const path = require('path');
const { serve } = require('./serve');
const { launch, openGamePage, waitForExit, readPageFile, pixelDifference } = require('./browser');
const { smokeTests, remoteConfigRoutes } = require('./smoke');

const ROOT = path.resolve(__dirname, '../..');
// A pixel differs when a channel is this far apart; under this share of differing pixels the
// browser's picture matches the native one (their rasterisers round edges a little differently).
const PIXEL_TOLERANCE = 24;
const MAX_DIFFERING = 0.02;
const SCRIPT_TIMEOUT_MS = 240000;

function parseArgs(argv) {
  const o = { web: 'build-web', native: 'build', out: null, suites: [], only: null };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--web') o.web = argv[++i];
    else if (a === '--native') o.native = argv[++i];
    else if (a === '--out') o.out = argv[++i];
    else if (a === '--only') o.only = argv[++i];
    else o.suites.push(a);
  }
  if (o.suites.length === 0) o.suites = ['e2e', 'smoke'];
  o.out = o.out || path.join(o.web, 'test');
  return o;
}

// Options the script names on its first line ("#! --option value"), as tests/e2e/RunScript.cmake reads them.
function scriptOptions(text) {
  const first = text.split('\n', 1)[0];
  const m = /^#!(.*)$/.exec(first);
  return m ? m[1].trim().split(/\s+/).filter(Boolean) : [];
}

// The pictures a script writes: `screenshot FILE` lines, relative to the run's folder.
function scriptScreenshots(text) {
  return text.split('\n').map((l) => l.trim()).filter((l) => /^screenshot\s+\S/.test(l))
    .map((l) => l.replace(/^screenshot\s+/, ''));
}

async function runScript(browser, base, file, o) {
  const name = path.basename(file, '.ips');
  const text = fs.readFileSync(file, 'utf8');
  const scriptPath = `/e2e/${name}.ips`;
  const args = ['--headless', '--script', scriptPath, ...scriptOptions(text)];
  const { ctx, page, log } = await openGamePage(browser, { args, files: { [scriptPath]: text } });
  const problems = [];
  let worst = null;  // the largest share of differing pixels among the script's pictures
  try {
    await page.goto(`${base}/index.html`);
    const code = await waitForExit(page, SCRIPT_TIMEOUT_MS);
    if (code === null) problems.push(`did not end within ${SCRIPT_TIMEOUT_MS / 1000} s`);
    else if (code !== 0) problems.push(`exit ${code}`);
    const outDir = path.join(o.out, 'e2e', name);
    fs.mkdirSync(outDir, { recursive: true });
    fs.writeFileSync(path.join(outDir, 'console.log'), log.join('\n') + '\n');
    if (code === 0) {
      for (const shot of scriptScreenshots(text)) {
        const png = await readPageFile(page, shot.startsWith('/') ? shot : `/${shot}`);
        if (!png) { problems.push(`no picture ${shot}`); continue; }
        const webPng = path.join(outDir, path.basename(shot));
        fs.writeFileSync(webPng, png);
        const nativePng = path.join(o.native, 'tests', 'e2e', name, shot);
        if (!fs.existsSync(nativePng)) { problems.push(`no native picture ${nativePng} to compare with`); continue; }
        const d = await pixelDifference(page, png, fs.readFileSync(nativePng), PIXEL_TOLERANCE);
        if (!d.error) worst = Math.max(worst || 0, d.fraction);
        if (d.error) problems.push(`${shot}: ${d.error}`);
        else if (d.fraction >= MAX_DIFFERING)
          problems.push(`${shot}: ${(d.fraction * 100).toFixed(2)} % of pixels differ from the native picture`);
      }
    }
  } finally {
    await ctx.close();
  }
  if (problems.length) {
    const tail = log.slice(-15).map((l) => `      | ${l}`).join('\n');
    return { name: `e2e.${name}`, ok: false, detail: problems.join('; ') + (tail ? `\n${tail}` : '') };
  }
  const pictures = worst === null ? '' : ` (pictures within ${(worst * 100).toFixed(2)} % of the native ones)`;
  return { name: `e2e.${name}${pictures}`, ok: true };
}

async function main() {
  const o = parseArgs(process.argv.slice(2));
  if (!fs.existsSync(path.join(o.web, 'index.html'))) {
    console.error(`no browser build in ${o.web} (make web-build makes it)`);
    process.exit(2);
  }
  const server = await serve(o.web, 0, remoteConfigRoutes);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch();
  const results = [];
  const report = (r) => {
    results.push(r);
    console.log(`${r.ok ? 'ok    ' : 'FAILED'} ${r.name}${r.ok ? '' : ': ' + r.detail}`);
  };
  try {
    if (o.suites.includes('e2e')) {
      const dir = path.join(ROOT, 'tests', 'e2e');
      const scripts = fs.readdirSync(dir).filter((f) => f.endsWith('.ips')).sort()
        .filter((f) => !o.only || f === `${o.only}.ips`);
      for (const f of scripts) report(await runScript(browser, base, path.join(dir, f), o));
    }
    if (o.suites.includes('smoke')) {
      for (const t of smokeTests) {
        if (o.only && t.name !== o.only) continue;
        try {
          await t.run(browser, base, o);
          report({ name: `smoke.${t.name}`, ok: true });
        } catch (e) {
          report({ name: `smoke.${t.name}`, ok: false, detail: e.message });
        }
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(2);
});
