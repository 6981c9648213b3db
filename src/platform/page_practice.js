// The page's practice and worksheets (after browser.js): ?practice=SET
// (alone: the program asks for the number) and ?worksheet=SET, the buttons
// that stand in for F12, which browsers keep for their developer tools, the
// set number asked for in the page, a set's score and its worksheet and
// answers, ready to print.
(function () {
  'use strict';
  const fb = window.faultblockPage;
  const byId = fb.byId;
  const query = fb.query;
  const tr = fb.tr;
  const kSetTasks = 10;                          // a practice set's tasks
  const kPracticeKey = 'faultblock.practice';    // the set the Practice button asked for, for the next load

  // A set number as the page takes it: "" for none given, null when it is not one.
  function setNumber(text) {
    const t = String(text).trim();
    if (t === '') return '';
    return /^[0-9]{1,5}$/.test(t) && Number(t) >= 1 ? String(Number(t)) : null;
  }

  // The set the Practice button asked for: kept for the reload, not in the
  // address, so that a link copied later holds only the scene.
  function askedPractice() {
    try {
      const set = window.sessionStorage.getItem(kPracticeKey);
      window.sessionStorage.removeItem(kPracticeKey);
      return set;
    } catch (e) {
      return null;
    }
  }

  // The program's command line: the language, a link's keys, practice or a
  // worksheet. The keys come first and start with a blank, so that the
  // program takes them as keys and never as one of its options.
  fb.programArguments = function () {
    const list = ['--lang=' + (window.faultblockLanguage || 'en')];
    if (fb.linkKeys !== null) list.push(' ' + fb.linkKeys);
    const asked = askedPractice();
    const practice = asked !== null ? asked : query.has('practice') ? query.get('practice') : null;
    if (practice !== null) {
      const set = setNumber(practice);
      if (set === null) fb.message(tr('The link\'s practice set is not a number from 1 to 99999: "$1".').replace('$1', practice));
      else list.push(set ? '--practice=' + set : '--practice');
    }
    if (query.has('worksheet')) {
      const set = setNumber(query.get('worksheet'));
      if (!set) fb.message(tr('The link\'s worksheet is not a set number from 1 to 99999: "$1".').replace('$1', query.get('worksheet')));
      else list.push('--worksheet=' + set);
    }
    // marker=1: the sets of slip or separation, of a marker bed.
    if (query.get('marker') === '1' && (practice !== null || query.has('worksheet'))) list.push('--marker');
    // ball=1: the sets of reading the ball.
    else if (query.get('ball') === '1' && (practice !== null || query.has('worksheet'))) list.push('--ball');
    return list;
  };

  // --- the set number, asked in the page (a dialog or a form may be blocked)
  const form = byId('set-form');
  const input = byId('set-number');
  let answered = null;
  function askSet(question, then) {
    byId('set-label').textContent = question;
    input.value = '';
    form.hidden = false;
    answered = then;
    input.focus();
  }
  function closeForm() {
    form.hidden = true;
    answered = null;
    fb.giveFocusBack();
  }
  function accept() {
    const set = setNumber(input.value);
    if (set === null) {
      fb.message(tr('A practice set is numbered 1 to 99999.'));
      input.select();
      return;
    }
    const then = answered;
    closeForm();
    if (then) then(set);
  }
  byId('set-ok').addEventListener('click', accept);
  byId('set-cancel').addEventListener('click', closeForm);
  form.addEventListener('keydown', function (e) {
    if (e.key === 'Escape') closeForm();
    else if (e.key === 'Enter' && e.target === input) accept();
    else return;
    e.preventDefault();
  });

  // This page's address with only the language kept.
  function pageAddress(more) {
    const url = new URL(window.location.href);
    url.search = '';
    url.hash = '';
    if (query.has('lang')) url.searchParams.set('lang', window.faultblockLanguage);
    for (const name in more || {}) url.searchParams.set(name, more[name]);
    return url.href;
  }

  byId('practice').addEventListener('click', function () {
    askSet('Practice set number (empty: choose in the program):', function (set) {
      try {
        window.sessionStorage.setItem(kPracticeKey, set);
        window.location.assign(pageAddress());
      } catch (e) {
        window.location.assign(pageAddress({ practice: set }));  // no storage here: the address carries it
      }
    });
  });
  byId('worksheet').addEventListener('click', function () {
    askSet('Worksheet for practice set number (1 to 99999):', function (set) {
      if (set === '') return;
      const address = pageAddress({ worksheet: set });
      if (fb.sandboxLacks('allow-popups') || !window.open(address, '_blank')) {
        // No new tab here: the sheet in this page, and back to this scene after.
        const pointer = fb.ready && typeof Module._fb_scene_keys === 'function' ? Module._fb_scene_keys() : 0;
        const keys = pointer ? Module.UTF8ToString(pointer) : '';
        try { window.sessionStorage.setItem('faultblock.back', keys); } catch (e) { /* back to the title */ }
        window.location.assign(address);
      }
    });
  });

  // --- the score ----------------------------------------------------------
  // The one score message, for the embedding page (posted to its origin
  // only), for a learning platform's package in this page (the event
  // "faultblock-score") and for whatever else listens: played is true when
  // the address gave keys, which may have answered for the student.
  function sendScore(result) {
    const message = {
      source: 'faultblock', type: 'faultblock-practice', set: result.set, score: result.score, of: result.of,
      tasks: result.tasks, ended: result.of < kSetTasks, played: fb.linkKeys !== null && fb.linkKeys.trim() !== '',
    };
    if (fb.parentOrigin) {
      try { window.parent.postMessage(message, fb.parentOrigin); } catch (e) { /* a parent that takes no messages */ }
    }
    window.dispatchEvent(new CustomEvent('faultblock-score', { detail: message }));
    return message;
  }

  // A set's score, finished or ended early: shown beside the picture and sent.
  fb.practice = function (text) {
    const result = JSON.parse(text);
    byId('score').textContent = 'Practice set ' + result.set + ': ' + result.score + ' of ' + result.of + ' right';
    fb.body.dataset.score = result.score + '/' + result.of;
    sendScore(result);
  };

  // --- a set's worksheet and answers --------------------------------------
  // The sheet says how to check the answers on screen: here, with the
  // Practice button.
  function forThePage(html, set) {
    const check = tr('Practice \u2192 set $1').replace('$1', set);
    const escaped = check.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    return html.replace(/<code class="check">[^<]*<\/code>/, '<code class="check">' + escaped + '</code>');
  }

  // The sheets shown in place of the program, with a bar to print or save
  // either; the sheet's frame as tall as the sheet, so that nothing scrolls
  // inside it, and printing prints the sheet alone with its own pages.
  fb.worksheets = function (set, worksheet, answers) {
    const sheets = { worksheet: forThePage(worksheet, set), answers: forThePage(answers, set) };
    const view = document.createElement('section');
    view.id = 'sheet-view';
    view.setAttribute('aria-label', 'Worksheet, practice set ' + set);
    const bar = document.createElement('div');
    bar.id = 'sheet-bar';
    bar.setAttribute('role', 'toolbar');
    const heading = document.createElement('h1');
    heading.textContent = 'Practice set ' + set + ': worksheet and answers';
    bar.append(heading);
    const frame = document.createElement('iframe');
    frame.id = 'sheet';
    frame.title = 'Worksheet, practice set ' + set;
    const urls = {};
    let shown = '', printAfterLoad = false;
    function show(name, print) {
      printAfterLoad = print;
      if (shown === name) return print && printSheet();
      shown = name;
      frame.src = urls[name];
      fb.body.dataset.sheet = name;
    }
    function printSheet() {
      printAfterLoad = false;
      if (fb.sandboxLacks('allow-modals')) return fb.message(tr(fb.kAllow).replace('$1', 'allow-modals'));
      frame.contentWindow.print();
    }
    frame.addEventListener('load', function () {
      const page = frame.contentDocument && frame.contentDocument.documentElement;
      if (page) frame.style.height = page.scrollHeight + 'px';
      if (printAfterLoad) printSheet();
    });
    for (const name of ['worksheet', 'answers']) {
      urls[name] = URL.createObjectURL(new Blob([sheets[name]], { type: 'text/html' }));
      const button = document.createElement('button');
      button.type = 'button';
      button.id = 'print-' + name;
      button.textContent = name === 'worksheet' ? 'Print the worksheet' : 'Print the answers';
      button.addEventListener('click', function () { fb.message(''); show(name, true); });
      bar.append(button);
    }
    for (const name of ['worksheet', 'answers']) {
      const link = document.createElement('a');
      link.href = urls[name];
      link.download = name + '-' + set + '.html';
      link.id = name + '-link';
      link.textContent = name === 'worksheet' ? 'Save the worksheet' : 'Save the answers';
      link.addEventListener('click', function (e) {
        if (fb.sandboxLacks('allow-downloads')) {
          e.preventDefault();
          fb.message(tr(fb.kAllow).replace('$1', 'allow-downloads'));
        }
      });
      bar.append(link);
    }
    const back = document.createElement('a');
    let keys = '';
    try { keys = window.sessionStorage.getItem('faultblock.back') || ''; window.sessionStorage.removeItem('faultblock.back'); } catch (e) { /* none */ }
    back.href = pageAddress(keys ? { keys: keys } : {});
    back.textContent = 'Back to faultblock';
    bar.append(back);
    view.append(bar, frame);
    document.body.classList.add('sheets');
    document.body.insertBefore(view, document.body.firstChild);
    // The browser's own Print prints the sheet shown, not this page.
    document.addEventListener('keydown', function (e) {
      if ((e.ctrlKey || e.metaKey) && (e.key === 'p' || e.key === 'P')) {
        e.preventDefault();
        printSheet();
      }
    });
    show('worksheet', false);
    fb.ended = true;  // the program has made them and returned: its keys and picture are done
    fb.body.dataset.worksheet = 'ready';
    fb.body.dataset.state = 'ended';
    byId('print-worksheet').focus();
  };

  window.addEventListener('hashchange', function () {
    const now = new URLSearchParams(window.location.hash.slice(1));
    if (!query.has('keys') && now.get('keys') !== fb.linkKeys) window.location.reload();
  });
})();
