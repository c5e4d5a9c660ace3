// Play-throughs of the game in a page as a player meets it on a phone: a 390 x 844 page at a
// device pixel ratio of 2, touched with fingers (touch events only). The page is asked where
// things show and what is saved through the game's probe (ironpulse_probe).
'use strict';
const fs = require('fs');
const path = require('path');
const { openGamePage } = require('./browser');

const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const WELCOME = 'Canvas/Tutorial/TutWelcome/goTutWelcome';
const CHOICE = 'Canvas/Tutorial/TutWelcome/goTutSelectGender';
const LIST_TITLE = 'Canvas/HUD/ExerciseList/Header/Title';

function check(cond, message) {
  if (!cond) throw new Error(message);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function probe(page, query) {
  return page.evaluate((q) => (window.Module && Module.calledRun ? Module.ccall('ironpulse_probe', 'string', ['string'], [q])
                                                                 : 'error: the game has not started'), query);
}

// Polls a query until `want` holds for its answer; the last answer when it never does.
async function waitFor(page, query, want, timeoutMs, what) {
  const until = Date.now() + timeoutMs;
  let answer;
  for (;;) {
    answer = await probe(page, query);
    if (want(answer)) return answer;
    if (Date.now() > until) throw new Error(`${what}: '${query}' answered '${answer}' for ${timeoutMs / 1000} s`);
    await sleep(100);
  }
}

async function pointOf(page, pathName, world) {
  const a = await probe(page, `${world ? 'point-world' : 'point'} ${pathName}`);
  check(!a.startsWith('error'), a);
  const [x, y] = a.split(' ').map(Number);
  return { x, y };
}

async function tapOn(page, pathName, world) {
  const p = await pointOf(page, pathName, world);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger put down, moved in steps over half a second, lifted.
async function swipe(page, from, dx, dy) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 15; i++) {
    await page.touchscreen.touchMove(from.x + (dx * i) / 15, from.y + (dy * i) / 15);
    await sleep(33);
  }
  await page.touchscreen.touchEnd();
}

async function firstStartAndReload(browser, base, o) {
  const { ctx, page, log } = await openGamePage(browser, { viewport: PHONE });
  const fail = (e) => {
    throw new Error(`${e.message}\n${log.slice(-10).map((l) => `      | ${l}`).join('\n')}`);
  };
  try {
    await page.goto(`${base}/index.html?args=--test-config`);
    await page.waitForFunction(() => window.ironpulseFirstFrameMs !== undefined, { timeout: 30000 });
    const firstFrame = await page.evaluate(() => window.ironpulseFirstFrameMs);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.getBoundingClientRect().width, cssH: c.getBoundingClientRect().height };
    });
    // The canvas takes the page's shape, drawn at the device's pixels.
    check(canvas.w === PHONE.width * 2 && canvas.h === PHONE.height * 2,
          `the canvas is ${canvas.w}x${canvas.h} pixels, not the page's ${PHONE.width * 2}x${PHONE.height * 2}`);
    check(Math.round(canvas.cssW) === PHONE.width && Math.round(canvas.cssH) === PHONE.height,
          `the canvas shows at ${canvas.cssW}x${canvas.cssH}, not the page's size`);

    await waitFor(page, `active ${WELCOME}`, (a) => a === 'true', 30000, 'the welcome bubble');
    await sleep(1500);  // the bubble slides in
    await page.screenshot({ path: path.join(o.out, 'smoke_first_start.png') });
    await tapOn(page, `${WELCOME}/btnWelcome`);
    await waitFor(page, `active ${CHOICE}`, (a) => a === 'true', 10000, 'the choice after the welcome');
    await sleep(800);  // the dialog's opening animation
    await tapOn(page, `${CHOICE}/Dialog/btnGirl`);
    await waitFor(page, `text ${CHOICE}/Dialog/inputField`, (a) => a === 'Luna', 5000, 'the girl picked');
    await page.screenshot({ path: path.join(o.out, 'smoke_dialog.png') });
    await tapOn(page, `${CHOICE}/Dialog/btnConfirm`);
    await waitFor(page, 'pref CharCurent', (a) => a === '1', 10000, 'the girl confirmed');
    await waitFor(page, 'pref FirtOpen', (a) => a === '1', 10000, 'the first start saved');
    await waitFor(page, 'active Player/CharGirl', (a) => a === 'true', 15000, 'the gym with the girl');
    await sleep(1500);

    // Taps on the client pay coins, counted once the coins reach the counter.
    const before = Number(await probe(page, 'pref MoneyCurentFemale'));
    check(Number.isFinite(before), `coins before the taps: ${before}`);
    for (let i = 0; i < 5; i++) {
      await tapOn(page, 'Player/CharGirl', true);
      await sleep(150);
    }
    const paid = await waitFor(page, 'pref MoneyCurentFemale', (a) => Number(a) >= before + 5 * 4, 10000,
                               'coins paid for five taps');
    await page.screenshot({ path: path.join(o.out, 'smoke_gym.png') });

    // A reload keeps the save: no first start again, the same coins and client.
    const saved = Number(await probe(page, 'pref MoneyCurentFemale'));
    await sleep(500);  // the write to the browser storage is on its way
    await page.reload();
    await page.waitForFunction(() => window.ironpulseFirstFrameMs !== undefined, { timeout: 30000 });
    await waitFor(page, 'active Player/CharGirl', (a) => a === 'true', 30000, 'the gym after the reload');
    const firstOpen = await probe(page, 'pref FirtOpen');
    check(firstOpen !== '0' && !firstOpen.startsWith('error'), `the reload started a first start again (FirtOpen ${firstOpen})`);
    check((await probe(page, `active ${WELCOME}`)) !== 'true', 'the reload shows the welcome again');
    check((await probe(page, 'pref CharCurent')) === '1', 'the reload forgot the girl');
    const after = Number(await probe(page, 'pref MoneyCurentFemale'));
    check(after >= saved, `the reload lost coins: ${saved} before, ${after} after`);
    check(after >= Number(paid), `the reload lost the coins the taps paid: ${paid} before, ${after} after`);
    const errors = log.filter((l) => /page error|Aborted|could not be saved/.test(l));
    check(errors.length === 0, `the page reported: ${errors.join(' | ')}`);
    fs.writeFileSync(path.join(o.out, 'smoke_first_frame_ms.txt'), `${firstFrame.toFixed(0)}\n`);
  } catch (e) {
    fail(e);
  } finally {
    fs.writeFileSync(path.join(o.out, 'smoke_console.log'), log.join('\n') + '\n');
    await ctx.close();
  }
}

// A save past the first start and the tutorial, made by a driver script in the same page
// storage; then the game in the page, where a finger turns the room and pages the list.
async function touchTurnsRoomAndPagesList(browser, base, o) {
  const prepare = ['set-pref FirtOpen int 1', 'set-pref _FillWaterMaleScrawny float 45',
                   'set-pref _StaminaMaleScrawny float 100', 'wait 1', ''].join('\n');
  const first = await openGamePage(browser, { args: ['--headless', '--test-config', '--script', '/prepare.ips'],
                                              files: { '/prepare.ips': prepare } });
  const { ctx } = first;
  let page = first.page, log = first.log;
  try {
    await page.goto(`${base}/index.html`);
    await page.waitForFunction(() => window.ironpulseExitCode === 0 && !window.ironpulseSaving, { timeout: 60000 });
    await page.close();
    ({ page, log } = await openGamePage(browser, { viewport: PHONE, context: ctx }));
    await page.goto(`${base}/index.html?args=--test-config`);
    await waitFor(page, 'active Player/CharBoy', (a) => a === 'true', 30000, 'the gym');
    check((await probe(page, 'active Canvas/Tutorial/TutWelcome/goTutWelcome')) !== 'true', 'the save was not kept');
    await sleep(1500);
    await page.screenshot({ path: path.join(o.out, 'smoke_gym_played.png') });

    // A finger dragged sideways across the room turns it.
    const yaw0 = Number(await probe(page, 'yaw CameraRig'));
    const room = await pointOf(page, 'Player/CharBoy', true);
    // (from beside the client: a press on the client is a tap and holds the room still)
    await swipe(page, { x: 360, y: room.y + 40 }, -160, 0);
    await sleep(300);
    const yaw1 = Number(await probe(page, 'yaw CameraRig'));
    check(Math.abs(yaw1 - yaw0) > 5, `a drag across the room did not turn it (${yaw0} -> ${yaw1} degrees)`);

    // A swipe to the left over the exercise list pages on to the next group.
    check((await probe(page, `text ${LIST_TITLE}`)) === 'GROUP 1', 'the list does not start on group 1');
    const list = await pointOf(page, 'Canvas/HUD/ExerciseList');
    await swipe(page, { x: list.x + 120, y: list.y + 20 }, -240, 0);
    await waitFor(page, `text ${LIST_TITLE}`, (a) => a === 'GROUP 2', 5000, 'the list swiped to group 2');
  } catch (e) {
    throw new Error(`${e.message}\n${log.slice(-10).map((l) => `      | ${l}`).join('\n')}`);
  } finally {
    await ctx.close();
  }
}

// The remote configuration over the page's fetch: a document read and its values counted, a
// busy server's Retry-After read as a throttle, an address the page may not fetch as a failure;
// the game loads in every case. The runner's server answers /remote/* (run.js).
async function remoteConfigOverFetch(browser, base) {
  const cases = [
    { path: '/remote/config.json', line: /Remote config: GET http:\/\/127\.0\.0\.1:\d+\/remote\/config\.json gave 2 values/ },
    { path: '/remote/busy.json', line: /Remote config: GET \S+\/remote\/busy\.json throttled \(HTTP 503\) until \d{4}-\d\d-\d\d \d\d:\d\d:\d\d/ },
    { path: '/remote/missing.json', line: /Remote config: GET \S+\/remote\/missing\.json failed: HTTP 404/ },
  ];
  for (const c of cases) {
    const { ctx, page, log } = await openGamePage(browser, {});
    try {
      await page.goto(`${base}/index.html?args=--remote-config-url%20${encodeURIComponent(base + c.path + '?key=secret')}`);
      // The loading ends in the first start's welcome whatever the answer was.
      await waitFor(page, `active ${WELCOME}`, (a) => a === 'true', 40000, `the first start after ${c.path}`);
      const hit = log.find((l) => c.line.test(l));
      check(hit, `no line like ${c.line} in the console:\n${log.filter((l) => /Remote config/.test(l)).join('\n')}`);
      check(!log.some((l) => l.includes('secret')), 'the address\'s query reached the log');
    } finally {
      await ctx.close();
    }
  }
}

const smokeTests = [
  { name: 'first_start_taps_reload', run: firstStartAndReload },
  { name: 'touch_turns_room_and_pages_list', run: touchTurnsRoomAndPagesList },
  { name: 'remote_config_over_fetch', run: remoteConfigOverFetch },
];

// The runner's server answers these for remoteConfigOverFetch.
function remoteConfigRoutes(req, res) {
  const url = new URL(req.url, 'http://x');
  if (url.pathname === '/remote/config.json') {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify({ Data_Config: '{"timeAutoTakeMoney":3}', Data_Daily: '[]', ignored: 5 }));
    return true;
  }
  if (url.pathname === '/remote/busy.json') {
    res.writeHead(503, { 'Retry-After': '120' });
    res.end();
    return true;
  }
  return false;
}
module.exports = { smokeTests, remoteConfigRoutes, probe, waitFor, PHONE };
