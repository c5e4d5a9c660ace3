// Runs the unit tests built to wasm (build-web/tests/test_*.js) under node, leaving out and
// counting the tests tests/web/not-in-node.txt marks, each with its reason.
//   node tools/web-test/unit.js [BUILD_DIR]      (default build-web)
// A mark that matches no test is an error: marks never outlive the tests they were made for.
// Prints each program's result, the marks, and a closing "N passed, M failed, K skipped".
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const ROOT = path.resolve(__dirname, '../..');
const build = path.resolve(process.argv[2] || 'build-web');
const NODE_ARGS = ['--no-experimental-fetch', '--stack-size=4096'];

function readMarks() {
  const marks = { files: [], tests: [] };
  const sources = [];
  for (const dir of fs.readdirSync(path.join(ROOT, 'tests'))) {
    const d = path.join(ROOT, 'tests', dir);
    if (!fs.statSync(d).isDirectory()) continue;
    for (const f of fs.readdirSync(d)) if (f.endsWith('.cpp')) sources.push(`${dir}/${f}`);
  }
  for (const line of fs.readFileSync(path.join(ROOT, 'tests/web/not-in-node.txt'), 'utf8').split('\n')) {
    const m = /^(file|include|test)\s+(\S+)\s+(.+)$/.exec(line.trim());
    if (!m) continue;
    const mark = { what: m[2], reason: m[3].trim(), hits: 0 };
    if (m[1] === 'test') { marks.tests.push(mark); continue; }
    // Sources left out of the wasm programs: the one named, or every one including the header.
    const inc = new RegExp(`#include +[<"]([^>"]*/)?${m[2].replace(/[.]/g, '\\.')}[>"]`);
    mark.sources = m[1] === 'file' ? [m[2]]
      : sources.filter((s) => inc.test(fs.readFileSync(path.join(ROOT, 'tests', s), 'utf8')));
    marks.files.push(mark);
  }
  return marks;
}

// GoogleTest's filter patterns: '*' any run of characters, '?' one.
function matches(pattern, name) {
  const re = new RegExp('^' + pattern.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*').replace(/\?/g, '.') + '$');
  return re.test(name);
}

function run(program, args) {
  // The programs mount the source tree at its own path (tests/web/node-files.js).
  return spawnSync(process.execPath, [...NODE_ARGS, program, ...args], {
    encoding: 'utf8', maxBuffer: 256 << 20, timeout: 600000, cwd: path.dirname(program),
    env: { ...process.env, IRONPULSE_SOURCE_DIR: ROOT } });
}

function listTests(program) {
  const r = run(program, ['--gtest_list_tests']);
  if (r.status !== 0) throw new Error(`${path.basename(program)} --gtest_list_tests: exit ${r.status}\n${r.stderr}`);
  const names = [];
  let suite = '';
  for (const line of r.stdout.split('\n')) {
    if (/^\S.*\.\s*(#.*)?$/.test(line)) suite = line.replace(/\s*#.*$/, '').trim();
    else if (/^\s+\S/.test(line) && suite) names.push(suite + line.trim().replace(/\s*#.*$/, ''));
  }
  return names;
}

function main() {
  const dir = path.join(build, 'tests');
  const programs = fs.existsSync(dir) ? fs.readdirSync(dir).filter((f) => /^test_.*\.js$/.test(f)).sort() : [];
  if (programs.length === 0) {
    console.error(`no wasm test programs in ${dir} (make test-web builds them)`);
    process.exit(2);
  }
  const marks = readMarks();
  let passed = 0, failed = 0, skipped = 0;
  const failures = [];
  for (const f of programs) {
    const program = path.join(dir, f);
    const names = listTests(program);
    const left = names.filter((n) => {
      const mark = marks.tests.find((m) => matches(m.what, n));
      if (mark) mark.hits++;
      return Boolean(mark);
    });
    const filter = left.length ? ['--gtest_filter=-' + left.join(':')] : [];
    const r = run(program, filter);
    const out = r.stdout + r.stderr;
    const ok = Number((/\[  PASSED  \] (\d+) test/.exec(out) || [])[1] || 0);
    const bad = out.split('\n').filter((l) => /^\[  FAILED  \] .*\(\d+ ms\)$/.test(l)).map((l) => l.slice(13));
    const selfSkipped = Number((/\[  SKIPPED \] (\d+) test/.exec(out) || [])[1] || 0);
    const ran = names.length - left.length;
    passed += ok;
    skipped += selfSkipped;
    failed += bad.length;
    skipped += left.length;
    if (r.status !== 0 && bad.length === 0) {
      // A crash or abort: every test that did not pass counts as failed.
      failed += Math.max(1, ran - ok - selfSkipped);
      failures.push(`${f}: exit ${r.status === null ? r.signal : r.status}\n${out.split('\n').slice(-8).join('\n')}`);
    }
    failures.push(...bad.map((b) => `${f}: ${b}`));
    const own = selfSkipped ? ` (${selfSkipped} skipped themselves, as without a window)` : '';
    console.log(`${r.status === 0 ? 'ok    ' : 'FAILED'} ${f}: ${ok} of ${ran} passed${own}, ${left.length} not run in node`);
  }
  for (const m of marks.files) {
    // Counted as the test definitions in the sources left out (a parameterised one counts once).
    for (const src of m.sources) {
      const text = fs.readFileSync(path.join(ROOT, 'tests', src), 'utf8');
      m.hits += (text.match(/^\s*TEST(_F|_P)?\s*\(/gm) || []).length;
    }
    skipped += m.hits;
    if (m.sources.length > 1 || m.sources[0] !== m.what) m.what += ` (${m.sources.join(', ')})`;
  }
  console.log('\nNot run in node (each runs in the native suite):');
  for (const m of [...marks.files, ...marks.tests]) console.log(`  ${String(m.hits).padStart(3)}  ${m.what}: ${m.reason}`);
  const stale = marks.tests.filter((m) => m.hits === 0);
  for (const m of stale) failures.push(`the mark '${m.what}' matches no test: remove it from tests/web/not-in-node.txt`);
  failed += stale.length;
  if (failures.length) console.log('\nFailures:\n' + failures.map((l) => `  ${l}`).join('\n'));
  console.log(`\n${passed} passed, ${failed} failed, ${skipped} skipped`);
  process.exit(failed ? 1 : 0);
}

main();
