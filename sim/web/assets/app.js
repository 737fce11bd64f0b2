// The viewer: shows what the recorder sends over its event stream and sends the remote's keys,
// typed characters and clock changes back, one at a time and in order.
'use strict';

const $ = (selector) => document.querySelector(selector);
const LONG_PRESS_MS = 600;

// ---- Talking to the recorder

let queue = Promise.resolve();

// Inputs go out one after another, so that keys reach the plug-in in the order they were pressed.
function send(path, body) {
  queue = queue.then(async () => {
    try {
      const response = await fetch(path, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify(body),
      });
      if (!response.ok) {
        const answer = await response.json().catch(() => ({}));
        say(answer.error || `refused (${response.status})`, true);
      }
    } catch (e) {
      say('the recorder does not answer', true);
    }
  });
  return queue;
}

function say(text, isError) {
  const message = $('#message');
  message.textContent = text;
  message.classList.toggle('error', !!isError);
  clearTimeout(say.timer);
  say.timer = setTimeout(() => { message.textContent = ''; }, 6000);
}

const pressKey = (key, long) => send('/api/key', { key, long: !!long });
const typeText = (text) => send('/api/text', { text });
const setClock = (change) => send('/api/clock', change);

// ---- The picture: fetched when the stream announces a new frame; never more than one request
// in flight, and a frame announced meanwhile is fetched next.

const picture = { loading: false, wanted: 0, url: null };

async function loadFrame() {
  if (picture.loading) return;
  picture.loading = true;
  try {
    while (Number($('#screen').dataset.frame) < picture.wanted) {
      const target = picture.wanted;
      const response = await fetch(`/screen.png?f=${target}`, { cache: 'no-store' });
      if (!response.ok) break;
      const frame = Number(response.headers.get('X-Frame') || target);
      const url = URL.createObjectURL(await response.blob());
      const image = $('#screen');
      image.src = url;
      await image.decode().catch(() => {});
      if (picture.url) URL.revokeObjectURL(picture.url);
      picture.url = url;
      image.dataset.frame = String(Math.max(frame, target));
    }
  } finally {
    picture.loading = false;
  }
}

// ---- Panels

let lastStatus = null;

// Bytes as KiB with one decimal, as a heap figure reads best.
function kib(bytes) {
  return `${(bytes / 1024).toFixed(1)} KiB`;
}

function showStatus(s) {
  lastStatus = s;
  $('#clock-day').textContent = s.weekday;
  $('#clock-time').textContent = s.clock;
  $('#vfd-time').textContent = s.clock.slice(11, 16);
  const service = s.service;
  $('#vfd-service').textContent = `${service.lcn} ${service.name}`;
  const held = s.firmware.normalLeft ? ', screen held by the plug-in' : '';
  const bar = s.firmware.infoBarShown ? ', info bar shown' : s.firmware.infoBarOn ? '' : ', info bar off';
  $('#st-firmware').textContent =
    `${s.firmware.screen} (state ${s.firmware.state}, sub-state ${s.firmware.subState})${held}${bar}`;
  $('#st-service').textContent = `${service.type} ${service.number}: ${service.name} (LCN ${service.lcn})`;
  $('#st-playing').textContent = s.playing || 'nothing';
  $('#st-recording').textContent = s.recording.length ? s.recording.join(', ') : 'nothing';
  $('#st-plugin').textContent = s.plugin ? 'running' : 'not running';
  $('#st-heap').textContent = `${kib(s.heap.inUse)} in use, peak ${kib(s.heap.peak)}`;
  const recording = s.recording.length > 0;
  $('#vfd-rec').hidden = !recording;
  $('#led-rec').classList.toggle('rec', recording);

  $('#run-pause').textContent = s.paused ? 'Run' : 'Pause';
  $('#run-pause').classList.toggle('paused', s.paused);
  document.querySelectorAll('[data-speed]').forEach((b) => {
    b.classList.toggle('on', Number(b.dataset.speed) === s.speed);
  });
  document.querySelectorAll('[data-layout1]').forEach((b) => {
    b.textContent = s.layout === 1 ? b.dataset.layout1 : b.dataset.key;
  });

  const list = $('#inputs');
  list.replaceChildren(...s.inputs.map((input) => {
    const item = document.createElement('li');
    item.textContent = input.input + ' ';
    const who = document.createElement('span');
    who.className = 'who';
    who.textContent = input.plugin ? '- taken by the plug-in' : '- passed to the firmware';
    item.append(who);
    item.classList.toggle('firmware', !input.plugin);
    return item;
  }));
  markActiveTimers();
}

function cell(row, text, className) {
  const td = row.insertCell();
  td.textContent = text;
  if (className) td.className = className;
  return td;
}

function showTimers(timers) {
  const body = $('#timers tbody');
  body.replaceChildren();
  for (const t of timers) {
    const row = body.insertRow();
    row.dataset.start = t.start;
    row.dataset.duration = t.duration;
    cell(row, t.index);
    cell(row, `${t.weekday} ${t.start.slice(8, 10)}.${t.start.slice(5, 7)}. ${t.start.slice(11)}`).title = t.start;
    cell(row, t.end);
    cell(row, t.service);
    cell(row, t.name.replace(/\.rec$/, ''), 'name').title = t.name;
    cell(row, `${t.kind} `).append(Object.assign(document.createElement('span'), { className: 'repeat', textContent: t.repeat }));
  }
  $('#timer-count').textContent = `${timers.length}`;
  markActiveTimers();
}

// Timers running now are marked, by the recorder's clock.
function markActiveTimers() {
  if (!lastStatus) return;
  const now = Date.parse(lastStatus.clock.replace(' ', 'T') + 'Z');
  document.querySelectorAll('#timers tbody tr').forEach((row) => {
    const start = Date.parse(row.dataset.start.replace(' ', 'T') + ':00Z');
    const end = start + Number(row.dataset.duration) * 60000;
    row.classList.toggle('active', start <= now && now < end);
  });
}

function showLog(lines) {
  const log = $('#log');
  const atBottom = log.scrollTop + log.clientHeight >= log.scrollHeight - 4;
  log.textContent = lines.length ? lines.join('\n') : '(no log file yet)';
  if (atBottom) log.scrollTop = log.scrollHeight;
}

// ---- The event stream

function connect() {
  const stream = new EventSource('/api/events');
  stream.addEventListener('open', () => { $('#offline').hidden = true; });
  stream.addEventListener('error', () => { $('#offline').hidden = false; });
  stream.addEventListener('frame', (e) => {
    picture.wanted = Math.max(picture.wanted, Number(e.data));
    loadFrame();
  });
  stream.addEventListener('status', (e) => showStatus(JSON.parse(e.data)));
  stream.addEventListener('timers', (e) => showTimers(JSON.parse(e.data)));
  stream.addEventListener('log', (e) => showLog(JSON.parse(e.data)));
}

// ---- The remote: a click is a press; holding a button for a while sends a long press.

function wireRemote() {
  document.querySelectorAll('#remote [data-key]').forEach((button) => {
    let timer = null;
    const release = (send) => {
      if (timer === null) return;
      clearTimeout(timer);
      timer = null;
      button.classList.remove('pressed');
      if (send) pressKey(button.dataset.key, false);
    };
    button.addEventListener('mousedown', (e) => e.preventDefault()); // keep the keyboard's focus
    button.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      button.setPointerCapture(e.pointerId);
      button.classList.add('pressed');
      timer = setTimeout(() => {
        timer = null;
        button.classList.remove('pressed');
        button.classList.add('long');
        setTimeout(() => button.classList.remove('long'), 300);
        pressKey(button.dataset.key, true);
      }, LONG_PRESS_MS);
    });
    button.addEventListener('pointerup', () => release(true));
    button.addEventListener('pointercancel', () => release(false));
    // Keyboard users reach the buttons with Tab and press them with Enter or Space.
    button.addEventListener('click', (e) => { if (e.detail === 0) pressKey(button.dataset.key, false); });
  });
}

// ---- Keyboard shortcuts (not while typing into a text box)

const SHORTCUTS = {
  ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right',
  Enter: 'OK', Escape: 'Exit', Backspace: 'Recall',
  F1: 'Red', F2: 'Green', F3: 'Yellow', F4: 'Blue', F5: 'White',
  PageUp: 'ProgramUp', PageDown: 'ProgramDown', '+': 'VolUp', '-': 'VolDown',
  m: 'Menu', g: 'Guide', i: 'Info', l: 'FileList', t: 'Teletext', s: 'Subtitle', a: 'Audio',
  f: 'Fav', v: 'TvRadio', u: 'Mute', ' ': 'Play', ';': 'Pause', x: 'Stop', r: 'Record',
  ',': 'Rewind', '.': 'FastForward', '/': 'SlowMotion', Home: 'JumpStart', End: 'JumpEnd',
};
for (let d = 0; d <= 9; d++) SHORTCUTS[String(d)] = String(d);

function flash(key) {
  const button = document.querySelector(`#remote [data-key="${key}"]`);
  if (!button) return;
  button.classList.add('pressed');
  setTimeout(() => button.classList.remove('pressed'), 120);
}

function onKeyDown(e) {
  if (e.target instanceof HTMLInputElement || e.ctrlKey || e.altKey || e.metaKey) return;
  const name = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  if (name === 'p' && !e.shiftKey) {
    e.preventDefault();
    setClock({ paused: !(lastStatus && lastStatus.paused) });
    return;
  }
  // Shift changes some keys ("+" is Shift+"=" on many keyboards): look up the key as typed first.
  const key = SHORTCUTS[e.key] || SHORTCUTS[name];
  if (!key) return;
  e.preventDefault();
  if (e.repeat) return;
  flash(key);
  pressKey(key, e.shiftKey && e.key !== '+');
}

// ---- The text box: an attached keyboard

function wireTyping() {
  const box = $('#typing');
  box.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'insertText' || e.inputType === 'insertFromPaste' || e.inputType === 'insertReplacementText') {
      const text = e.data || (e.dataTransfer && e.dataTransfer.getData('text/plain')) || '';
      if (text) typeText(text);
    } else if (e.inputType === 'deleteContentBackward') {
      typeText('\b');
    }
  });
  box.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      typeText('\r');
      box.value = '';
    } else if (e.key === 'Escape') {
      e.preventDefault();
      typeText('\u001b');
      box.blur();
    }
  });
}

// ---- The clock

function wireClock() {
  $('#run-pause').addEventListener('click', () => setClock({ paused: !(lastStatus && lastStatus.paused) }));
  document.querySelectorAll('[data-speed]').forEach((b) => {
    b.addEventListener('click', () => setClock({ speed: Number(b.dataset.speed) }));
  });
  const field = $('#jump-time');
  // Starts from the recorder's time, selected, so that typing replaces it.
  field.addEventListener('focus', () => {
    if (field.value || !lastStatus) return;
    field.value = lastStatus.clock;
    field.select();
  });
  $('#jump').addEventListener('submit', (e) => {
    e.preventDefault();
    const time = field.value.trim().replace('T', ' ');
    if (time) setClock({ time }).then(() => field.blur());
  });
}

wireRemote();
wireTyping();
wireClock();
document.addEventListener('keydown', onKeyDown);
connect();
