// The page inside a package for a learning platform (after page_practice.js):
// the package's launch page opens it with ?practice=SET&scorm=1.2 (or 2004)
// &mastery=PERCENT. It finds the platform's runtime the standard way (API for
// 1.2, API_1484_11 for 2004, in this window's parents and then its opener's),
// starts a session, records one interaction per question answered (the
// "faultblock-answer" events the program sends), keeps the answers of the
// tasks done in suspend_data and commits after every task ("faultblock-task"),
// takes a set left half done up again (the program marks those answers with
// --resume and asks the rest), and at the score ("faultblock-score") sets the
// score, the status and the session time and ends the session; leaving the
// page ends it too, suspended. Without a runtime the practice runs as on the
// web page, and says once that no score is recorded. A call the platform
// refuses is shown on the page with the platform's error.
//
// For tests, document.body.dataset.scorm says how it stands: "none" (no
// runtime), "running", "finished", "failed" (a call was refused).
(function () {
  'use strict';
  const fb = window.faultblockPage;
  const version = fb.query.get('scorm');
  if (version !== '1.2' && version !== '2004') return;
  const v12 = version === '1.2';
  const body = document.body;
  const kTasks = 10;
  const set = Number(fb.query.get('practice'));
  const given = Number(fb.query.get('mastery'));
  let mastery = fb.query.has('mastery') && given >= 0 && given <= 100 ? given : 80;

  const calls = v12
    ? { init: 'LMSInitialize', get: 'LMSGetValue', set: 'LMSSetValue', commit: 'LMSCommit', finish: 'LMSFinish',
        error: 'LMSGetLastError', errorText: 'LMSGetErrorString' }
    : { init: 'Initialize', get: 'GetValue', set: 'SetValue', commit: 'Commit', finish: 'Terminate',
        error: 'GetLastError', errorText: 'GetErrorString' };

  // The runtime in this window or one it is framed in, as far up as frames go.
  function findIn(win, name) {
    for (let tries = 0; win && tries < 500; tries++) {
      try {
        if (win[name]) return win[name];
        if (!win.parent || win.parent === win) return null;
        win = win.parent;
      } catch (e) {
        return null;  // a frame of another origin: neither it nor its parents are ours to ask
      }
    }
    return null;
  }
  function findApi(name) {
    const found = findIn(window, name);
    if (found) return found;
    try { return window.opener ? findIn(window.opener, name) : null; } catch (e) { return null; }
  }
  const api = findApi(v12 ? 'API' : 'API_1484_11');

  if (!api) {
    body.dataset.scorm = 'none';
    fb.message('No learning platform was found: the practice runs, but no score is recorded.');
    return;
  }

  // A refused call: the platform's error code and text, shown on the page.
  function refused(what) {
    let code = '', text = '';
    try {
      code = String(api[calls.error]());
      text = String(api[calls.errorText](code));
    } catch (e) {
      text = e.message;
    }
    body.dataset.scorm = 'failed';
    fb.message('The learning platform refused ' + what + ': error ' + code + ' (' + text + ').');
  }
  function call(name, args, what) {
    let result = 'false';
    try { result = String(api[calls[name]].apply(api, args)); } catch (e) { result = 'false'; }
    if (result === 'true') return true;
    refused(what);
    return false;
  }
  function put(element, value) { return call('set', [element, String(value)], element); }
  // An element's value; '' when the platform has none (2004: error 403, not initialized).
  function read(element) {
    let value = '', code = '0';
    try {
      value = String(api[calls.get](element));
      code = String(api[calls.error]());
    } catch (e) {
      code = '101';
    }
    if (code !== '0' && code !== '' && code !== '403') refused(element);
    return code === '0' || code === '' ? value : '';
  }

  // Times as each version writes them: 1.2 "HHHH:MM:SS.SS", 2004 "PT1H2M3.5S".
  function duration(milliseconds) {
    const hundredths = Math.max(0, Math.round(milliseconds / 10));
    const h = Math.floor(hundredths / 360000), m = Math.floor(hundredths / 6000) % 60, s = (hundredths % 6000) / 100;
    if (!v12) return 'PT' + h + 'H' + m + 'M' + s.toFixed(2) + 'S';
    const two = function (n) { return (n < 10 ? '0' : '') + n; };
    return (h < 10 ? '000' : h < 100 ? '00' : h < 1000 ? '0' : '') + Math.min(h, 9999) + ':' + two(m) + ':' +
           (s < 10 ? '0' : '') + s.toFixed(2);
  }
  function clockTime(date) {
    const iso = date.toISOString();
    return v12 ? iso.slice(11, 19) : iso.slice(0, 19);
  }

  const started = Date.now();
  let finished = false;
  const prefix = v12 ? 'cmi.core.' : 'cmi.';
  if (!call('init', [''], calls.init)) return;
  body.dataset.scorm = 'running';

  // The platform's mastery score, where it gives one, before the package's.
  const platformMastery = Number(read(v12 ? 'cmi.student_data.mastery_score' : 'cmi.scaled_passing_score') || NaN);
  if (platformMastery >= 0) mastery = v12 ? platformMastery : platformMastery * 100;

  // A set left half done: its answers, and how many of them were right.
  let kept = { set: set, answers: [], right: 0 };
  try {
    const saved = JSON.parse(read('cmi.suspend_data') || 'null');
    if (saved && saved.set === set && Array.isArray(saved.answers) && saved.answers.length < kTasks &&
        saved.answers.every(function (a) { return typeof a === 'string' && /^[0-9,-]{1,16}$/.test(a); })) {
      kept = { set: set, answers: saved.answers, right: Number(saved.right) || 0 };
    }
  } catch (e) { /* none to take up */ }
  let interactions = Number(read('cmi.interactions._count')) || 0;

  put(v12 ? 'cmi.core.lesson_status' : 'cmi.completion_status', 'incomplete');
  if (!v12) put('cmi.success_status', 'unknown');
  call('commit', [''], calls.commit);

  if (kept.answers.length > 0) {
    const programArguments = fb.programArguments;
    fb.programArguments = function () { return programArguments().concat(['--resume=' + kept.answers.join(';')]); };
  }

  function putScore(right) {
    put(prefix + 'score.raw', right);
    put(prefix + 'score.min', 0);
    put(prefix + 'score.max', kTasks);
    if (!v12) put('cmi.score.scaled', right / kTasks);
  }

  // One interaction per question: its id, type, the learner's response and
  // the right one, whether it was right, and how long it took.
  window.addEventListener('faultblock-answer', function (event) {
    const a = event.detail;
    if (finished || a.set !== set) return;
    const at = 'cmi.interactions.' + interactions + '.';
    interactions++;
    put(at + 'id', a.id);
    // 1.2's choice responses are single characters: a class's name is written there as fill-in.
    const type = v12 && a.interaction === 'choice' && !/^[0-9a-z]$/.test(a.response) ? 'fill-in' : a.interaction;
    put(at + 'type', type);
    const numeric = a.interaction === 'numeric';
    const correct = numeric && !v12 ? (Number(a.correct) - a.tolerance) + '[:]' + (Number(a.correct) + a.tolerance)
                                    : a.correct;
    put(at + 'correct_responses.0.pattern', correct);
    put(at + (v12 ? 'student_response' : 'learner_response'), a.response);
    put(at + 'result', a.right ? 'correct' : v12 ? 'wrong' : 'incorrect');
    put(at + 'latency', duration(a.latency));
    put(at + (v12 ? 'time' : 'timestamp'), clockTime(new Date()));
  });

  // A task done: the answers so far, to take the set up, and the score so far.
  window.addEventListener('faultblock-task', function (event) {
    const t = event.detail;
    if (finished || t.set !== set || t.task !== kept.answers.length + 1) return;
    kept.answers.push(t.answer);
    if (t.right) kept.right++;
    put('cmi.suspend_data', JSON.stringify(kept));
    putScore(kept.right);
    call('commit', [''], calls.commit);
  });

  function end(exit) {
    put(prefix + 'session_time', duration(Date.now() - started));
    put(prefix + 'exit', exit);
    call('commit', [''], calls.commit);
    finished = true;
    call('finish', [''], calls.finish);
  }

  // The score: a set done is passed or failed by the mastery score; one
  // ended early stays incomplete, with its answers kept to take it up again.
  window.addEventListener('faultblock-score', function (event) {
    const s = event.detail;
    if (finished || s.set !== set) return;
    const done = s.of >= kTasks;
    putScore(s.score);
    if (done) {
      const passed = s.score * 100 >= mastery * kTasks ? 'passed' : 'failed';
      if (v12) {
        put('cmi.core.lesson_status', passed);
      } else {
        put('cmi.completion_status', 'completed');
        put('cmi.success_status', passed);
      }
      put('cmi.suspend_data', '');
    }
    end(done ? (v12 ? '' : 'normal') : 'suspend');
    if (body.dataset.scorm === 'running') {
      body.dataset.scorm = 'finished';
      fb.message('Your score has been sent to the learning platform.');
    }
  });

  // Leaving the page before the score: the session ends, to be taken up again.
  window.addEventListener('pagehide', function () { if (!finished) end('suspend'); });
})();
