// The viewer in a real browser: pvrsim --serve runs the real plug-in on the demo recorder, and
// Debian's chromium, driven by playwright-core, uses the page as a person would.
//
//   PVRSIM=build/dev/pvrsim MERVANE_TAP=build/dev/mervane.tap node --test tests/browser/
//   (VIEWER_SHOT=page.png also saves a picture of the whole page.)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  console.error('playwright-core is missing: run scripts/bootstrap (it installs it into tests/browser)');
  process.exit(1);
}

const PVRSIM = process.env.PVRSIM;
const TAP = process.env.MERVANE_TAP;
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// Flags that let Debian's chromium run headless as root on a machine without network access.
const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

let browser;
const START = '2026-01-10 19:55:00'; // the recorder's clock when pvrsim starts

function startRecorder() {
  const disk = mkdtempSync(join(tmpdir(), 'viewer-disk-'));
  const child = spawn(PVRSIM, ['--plugin', TAP, '--disk', disk, '--time', START, '--serve', '0'],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const state = { process: child, output: '', disk, url: null };
  child.stderr.on('data', (d) => { state.output += d; });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`pvrsim printed no address:\n${state.output}`)), 30000);
    child.on('exit', (code) => reject(new Error(`pvrsim ended (${code}):\n${state.output}`)));
    child.stdout.on('data', (d) => {
      state.output += d;
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(state.output);
      if (match && !state.url) {
        state.url = match[1];
        clearTimeout(timer);
        resolve(state);
      }
    });
  });
}

const text = (page, selector) => page.locator(selector).textContent();
const frameOf = async (page) => Number(await page.locator('#screen').getAttribute('data-frame'));
const inputs = (page) => page.locator('#inputs li').allTextContents();
const firmware = (page) => text(page, '#st-firmware');

async function openViewer(recorder) {
  const page = await browser.newPage({ viewport: { width: 1560, height: 1000 } });
  await page.goto(recorder.url);
  await page.waitForFunction(() => Number(document.querySelector('#screen').dataset.frame) > 0);
  await page.waitForFunction(() => document.querySelector('#clock-time').textContent.includes('-'));
  return page;
}

// Polls until `check` returns a true value (or fails with the last value seen).
async function eventually(check, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`${what} (last seen: ${JSON.stringify(last)})`);
}

// The picture changes after `act`: a newer frame arrives and its pixels differ from before.
async function expectPictureChange(page, act, what) {
  const frame = await frameOf(page);
  const before = await page.locator('#screen').screenshot();
  await act();
  await eventually(async () => {
    if ((await frameOf(page)) <= frame) return false;
    return !before.equals(await page.locator('#screen').screenshot());
  }, `the picture changes after ${what}`);
}

const clockSeconds = (s) => Date.parse(s.replace(' ', 'T') + 'Z') / 1000;

before(async () => {
  assert.ok(PVRSIM && TAP, 'PVRSIM and MERVANE_TAP name the built pvrsim and plug-in');
  browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
});

after(async () => {
  await browser?.close();
});

// Every case runs on a recorder of its own, started as pvrsim starts it, so that no case depends on
// what another did to the clock, the timers or the service, nor on the order the cases run in.
function recorderTest(name, body) {
  test(name, async () => {
    const recorder = await startRecorder();
    try {
      await body(recorder);
    } finally {
      if (recorder.process.exitCode === null && recorder.process.signalCode === null)
        recorder.process.kill('SIGKILL');
      rmSync(recorder.disk, { recursive: true, force: true });
    }
  });
}

recorderTest('the page shows the picture, the remote and the panels', async (recorder) => {
  const page = await openViewer(recorder);
  const box = await page.locator('#screen').boundingBox();
  assert.deepEqual([box.width, box.height], [720, 576]);
  // Every key of the remote is one the recorder knows: none is refused.
  const keys = await page.locator('#remote [data-key]').evaluateAll((b) => b.map((e) => e.dataset.key));
  assert.ok(keys.length >= 50, `a full remote (${keys.length} keys)`);
  for (const key of ['0', '9', 'OK', 'Exit', 'Menu', 'Guide', 'Info', 'Recall', 'Red', 'Blue', 'Play',
    'ProgramUp', 'VolDown', 'TvRadio', 'Teletext', 'Subtitle', 'FileList'])
    assert.ok(keys.includes(key), `the remote has ${key}`);
  assert.match(await text(page, '#st-service'), /^TV \d+: .+\(LCN \d+\)$/, 'the current service is shown');
  assert.ok((await page.locator('#timers tbody tr').count()) > 0, 'the demo recorder\'s timers are listed');
  if (process.env.VIEWER_SHOT) await page.screenshot({ path: process.env.VIEWER_SHOT });
  await page.close();
});

recorderTest('remote keys reach the plug-in and the firmware, and the picture follows', async (recorder) => {
  const page = await openViewer(recorder);
  // The plug-in's activation key opens its window over the picture.
  await expectPictureChange(page, () => page.click('#remote [data-key="Recall"]'), 'Recall');
  assert.match((await inputs(page))[0], /^key Recall - taken by the plug-in/);
  await expectPictureChange(page, () => page.click('#remote [data-key="Exit"]'), 'Exit');
  // With the window closed, P+ reaches the firmware, which changes the service.
  const service = await text(page, '#st-service');
  await expectPictureChange(page, () => page.click('#remote [data-key="ProgramUp"]'), 'P+');
  assert.notEqual(await text(page, '#st-service'), service);
  // A shortcut on the keyboard, and a long press held on a button.
  await page.keyboard.press('PageDown');
  await eventually(async () => (await inputs(page))[0]?.startsWith('key ProgramDown -'), 'PageDown sends P-');
  await eventually(async () => (await text(page, '#st-service')) === service, 'P- goes back');
  const info = page.locator('#remote [data-key="Info"]');
  await info.hover();
  await page.mouse.down();
  await page.waitForTimeout(900);
  await page.mouse.up();
  await eventually(async () => (await inputs(page))[0]?.startsWith('key Info long -'), 'a held button sends a long press');
  await page.close();
});

recorderTest('typed characters reach the plug-in as characters', async (recorder) => {
  const page = await openViewer(recorder);
  await page.locator('#typing').pressSequentially('Hi!');
  await eventually(async () => {
    const seen = await inputs(page);
    return seen.length >= 3 && seen[0].startsWith('char !') && seen[1].startsWith('char i') &&
      seen[2].startsWith('char H');
  }, 'three characters typed in order');
  await page.close();
});

recorderTest('the firmware panel shows the firmware\'s screen', async (recorder) => {
  const page = await openViewer(recorder);
  assert.match(await firmware(page), /^normal viewing \(/);
  // With the plug-in's window closed, Guide reaches the firmware, which opens its guide.
  await page.click('#remote [data-key="Guide"]');
  await eventually(async () => /^guide \(/.test(await firmware(page)), 'the panel shows the guide');
  assert.equal((await inputs(page))[0], 'key Guide - passed to the firmware');
  await page.click('#remote [data-key="Exit"]');
  await eventually(async () => /^normal viewing \(/.test(await firmware(page)), 'back to normal viewing');
  await page.close();
});

recorderTest('keyboard shortcuts press the remote\'s keys', async (recorder) => {
  const page = await openViewer(recorder);
  // In the firmware's menu the keys below reach the firmware and leave the plug-in closed.
  await page.keyboard.press('m');
  await eventually(async () => /^menu \(/.test(await firmware(page)), 'M opens the firmware\'s menu');
  const shortcuts = [
    ['ArrowUp', 'Up'], ['ArrowDown', 'Down'], ['ArrowLeft', 'Left'], ['ArrowRight', 'Right'],
    ['Enter', 'OK'], ['7', '7'], ['F1', 'Red'], ['F2', 'Green'], ['F3', 'Yellow'], ['F4', 'Blue'],
    ['Shift+F1', 'Red long'], ['Escape', 'Exit'],
  ];
  for (const [press, key] of shortcuts) {
    await page.keyboard.press(press);
    await eventually(async () => (await inputs(page))[0] === `key ${key} - passed to the firmware`,
      `${press} sends ${key}`);
  }
  await eventually(async () => /^normal viewing \(/.test(await firmware(page)), 'Escape closed the menu');
  await page.close();
});

recorderTest('Escape closes the plug-in\'s list on the picture', async (recorder) => {
  const page = await openViewer(recorder);
  await expectPictureChange(page, () => page.click('#remote [data-key="Recall"]'), 'Recall');
  await eventually(async () => (await firmware(page)).includes('screen held by the plug-in'), 'the list holds the screen');
  const heap = /^(\d+\.\d) KiB in use, peak (\d+\.\d) KiB$/.exec(await text(page, '#st-heap'));
  assert.ok(heap && Number(heap[2]) > 0 && Number(heap[1]) <= Number(heap[2]), 'the plug-in\'s heap is shown');
  await expectPictureChange(page, () => page.keyboard.press('Escape'), 'Escape');
  assert.equal((await inputs(page))[0], 'key Exit - taken by the plug-in');
  await eventually(async () => !(await firmware(page)).includes('held'), 'the list gave the screen back');
  await page.close();
});

recorderTest('the timers panel follows a timer deleted in the plug-in, without reloading', async (recorder) => {
  const page = await openViewer(recorder);
  await page.evaluate(() => { window.sameDocument = true; });
  const count = Number(await text(page, '#timer-count'));
  assert.equal(await page.locator('#timers tbody tr').count(), count);
  const first = page.locator('#timers tbody td[title="2026-01-10 20:00"]');
  assert.equal(await first.count(), 1, 'the timer at 20:00 is listed');
  // The plug-in's list starts on the earliest timer; Green asks before deleting it, OK answers yes.
  await expectPictureChange(page, () => page.click('#remote [data-key="Recall"]'), 'Recall');
  await expectPictureChange(page, () => page.click('#remote [data-key="Green"]'), 'Green');
  await page.click('#remote [data-key="OK"]');
  await eventually(async () => (await first.count()) === 0, 'the deleted timer leaves the panel');
  assert.equal(Number(await text(page, '#timer-count')), count - 1);
  assert.equal(await page.locator('#timers tbody tr').count(), count - 1);
  assert.equal(await page.evaluate(() => window.sameDocument), true, 'the page was not reloaded');
  await page.click('#remote [data-key="Exit"]');
  await eventually(async () => !(await firmware(page)).includes('held'), 'the list closed');
  await page.close();
});

recorderTest('the log panel shows the end of the plug-in\'s log file', async (recorder) => {
  const page = await openViewer(recorder);
  // Logging is off by default, but the plug-in still writes, at start-up, that it is off.
  await eventually(async () => (await text(page, '#log')).split('\n').includes(`${START} Logging is off`),
    'the start-up line in the log panel');
  await page.close();
});

recorderTest('the clock runs at x60', async (recorder) => {
  const page = await openViewer(recorder);
  await page.click('[data-speed="60"]');
  await eventually(async () => (await page.locator('[data-speed="60"]').getAttribute('class')) === 'on', 'x60 chosen');
  const since = Date.now();
  const start = clockSeconds(await text(page, '#clock-time'));
  const moved = await eventually(async () => {
    const seconds = clockSeconds(await text(page, '#clock-time')) - start;
    return seconds >= 60 && seconds;
  }, 'a simulated minute passes within seconds', 15000);
  // Never faster than x60 (a loaded machine may fall behind, never ahead); the panel lags a little.
  const allowed = 60 * ((Date.now() - since) / 1000) + 60;
  assert.ok(moved <= allowed, `the clock moved ${moved} s, at most ${allowed} s allowed at x60`);
  await page.click('[data-speed="1"]');
  await eventually(async () => (await page.locator('[data-speed="1"]').getAttribute('class')) === 'on', 'back to x1');
  await page.close();
});

recorderTest('the clock runs at the chosen speed, pauses and jumps', async (recorder) => {
  const page = await openViewer(recorder);
  await page.click('[data-speed="600"]');
  await eventually(async () => (await page.locator('[data-speed="600"]').getAttribute('class')) === 'on', 'x600 chosen');
  const start = clockSeconds(await text(page, '#clock-time'));
  await page.waitForTimeout(2000);
  const later = clockSeconds(await text(page, '#clock-time'));
  // 2 s at x600 are 20 simulated minutes; a loaded machine may fall behind, but not that far.
  assert.ok(later - start >= 300, `the clock moved ${later - start} s in 2 s at x600`);

  await page.click('#run-pause');
  await eventually(async () => (await text(page, '#run-pause')) === 'Run', 'the clock paused');
  const paused = await text(page, '#clock-time');
  await page.waitForTimeout(700);
  assert.equal(await text(page, '#clock-time'), paused);

  await page.fill('#jump-time', '2026-01-11 08:30:00');
  await page.click('#jump button');
  await eventually(async () => (await text(page, '#clock-time')) === '2026-01-11 08:30:00', 'the clock jumped');

  await page.click('[data-speed="1"]');
  await page.click('#run-pause');
  await eventually(async () => clockSeconds(await text(page, '#clock-time')) > clockSeconds('2026-01-11 08:30:00'),
    'the clock runs again at x1');
  await page.close();
});

recorderTest('two tabs see the same recorder, and a screenshot can be saved', async (recorder) => {
  const first = await openViewer(recorder);
  const second = await openViewer(recorder);
  await second.click('#remote [data-key="ProgramUp"]');
  await eventually(async () => (await inputs(first))[0]?.startsWith('key ProgramUp'), 'the first tab sees the key');
  await eventually(async () => (await text(first, '#st-service')) === (await text(second, '#st-service')),
    'both tabs show the same service');
  const [download] = await Promise.all([first.waitForEvent('download'), first.click('#shot')]);
  assert.match(download.suggestedFilename(), /^pvrsim-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.png$/);
  const png = readFileSync(await download.path());
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  await first.close();
  await second.close();
});

recorderTest('logging switched to Debug in the plug-in\'s menus fills the log panel with debug lines', async (recorder) => {
  const page = await openViewer(recorder);
  // Each key waits for its frame, so that the next one reaches the window it opened.
  const press = (key) => expectPictureChange(page, () => page.click(`#remote [data-key="${key}"]`), key);
  await press('Recall');
  await press('Menu');
  await press('OK'); // General Settings
  for (let line = 1; line < 11; line++) await press('Down');
  await press('Left'); // Logging Mode: from Off back round to Debug
  await press('Record'); // save; the list loads its timers again, with debug lines
  await eventually(async () => (await text(page, '#log')).includes('makePCSafe(): checking array element'),
    'debug lines in the log panel', 20000);
  await press('Exit');
  await page.close();
});

recorderTest('Ctrl-C stops pvrsim cleanly and saves the recorder', async (recorder) => {
  const page = await openViewer(recorder);
  const serviceNumber = async () => Number(/^TV (\d+):/.exec(await text(page, '#st-service'))[1]);
  const firstService = await serviceNumber();
  await page.click('#remote [data-key="ProgramUp"]');
  await eventually(async () => (await serviceNumber()) === firstService + 1, 'P+ changes the service');
  await page.click('#run-pause');
  await eventually(async () => (await text(page, '#run-pause')) === 'Run', 'the clock paused');
  await page.fill('#jump-time', '2026-01-11 08:30:00');
  await page.click('#jump button');
  await eventually(async () => (await text(page, '#clock-time')) === '2026-01-11 08:30:00', 'the clock jumped');
  await page.close();

  const exited = new Promise((resolve) => recorder.process.on('exit', (code, signal) => resolve({ code, signal })));
  recorder.process.kill('SIGINT');
  const { code } = await exited;
  assert.equal(code, 0, recorder.output);
  assert.match(recorder.output, /state is saved/);
  // The state holds what happened in the browser: the jumped clock and the service chosen last.
  const state = JSON.parse(readFileSync(join(recorder.disk, '.pvrsim', 'state.json'), 'utf8'));
  assert.equal(state.clock, '2026-01-11 08:30:00');
  assert.deepEqual(state.service, { type: 0, num: firstService + 1 });
});
