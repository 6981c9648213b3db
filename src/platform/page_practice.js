// The page's practice and worksheets (after browser.js): ?practice=SET
// (alone: ask for the number) and ?worksheet=SET, the buttons that stand in
// for F12, which browsers keep for their developer tools, a finished set's
// score and a set's worksheet and answers.
(function () {
  'use strict';
  const fb = window.faultblockPage;
  const byId = fb.byId;
  const query = fb.query;

  // The program's command line: the language, a link's keys, practice.
  fb.programArguments = function () {
    const list = ['--lang=' + (window.faultblockLanguage || 'en')].concat(fb.linkKeys === null ? [] : [fb.linkKeys]);
    if (query.has('practice')) list.push(query.get('practice') ? '--practice=' + query.get('practice') : '--practice');
    if (query.has('worksheet')) list.push('--worksheet=' + query.get('worksheet'));
    // marker=1: the sets of slip or separation, of a marker bed.
    if (query.get('marker') === '1' && (query.has('practice') || query.has('worksheet'))) list.push('--marker');
    return list;
  };

  // A set number asked for by the page: null when the user gave up.
  function askSet(question) {
    const answer = window.prompt(window.faultblockTranslate ? window.faultblockTranslate(question) : question, '');
    if (answer === null) return null;
    if (answer.trim() === '') return '';
    if (!/^[0-9]{1,5}$/.test(answer.trim()) || Number(answer) < 1) {
      fb.message('A practice set is numbered 1 to 99999.');
      return null;
    }
    return String(Number(answer));
  }

  byId('practice').addEventListener('click', function () {
    const set = askSet('Practice set number (empty: choose in the program):');
    if (set === null) return fb.giveFocusBack();
    const url = new URL(fb.addressWithoutKeys());
    url.searchParams.delete('worksheet');
    url.searchParams.set('practice', set);
    window.location.assign(url.href);
  });
  byId('worksheet').addEventListener('click', function () {
    const set = askSet('Worksheet for practice set number (1 to 99999):');
    if (set === null || set === '') return fb.giveFocusBack();
    const url = new URL(fb.addressWithoutKeys());
    url.searchParams.delete('practice');
    url.searchParams.set('worksheet', set);
    window.open(url.href, '_blank');
  });

  // The score of a finished set: shown beside the picture, and posted to an
  // embedding page as {type: "faultblock-practice", set, score, of, tasks}.
  fb.practice = function (text) {
    const result = JSON.parse(text);
    byId('score').textContent = 'Practice set ' + result.set + ': ' + result.score + ' of ' + result.of + ' right';
    fb.body.dataset.score = result.score + '/' + result.of;
    fb.post(result.type, { set: result.set, score: result.score, of: result.of, tasks: result.tasks });
  };

  // A set's worksheet and answers, made by the program: shown in place of the
  // picture, with links to open or save each.
  fb.worksheets = function (set, worksheet, answers) {
    const messageLine = fb.messageLine;
    messageLine.textContent = 'Practice set ' + set + ': ';
    const documents = [{ name: 'worksheet', html: worksheet }, { name: 'answers', html: answers }];
    for (const doc of documents) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([doc.html], { type: 'text/html' }));
      link.target = '_blank';
      link.download = doc.name + '-' + set + '.html';
      link.id = doc.name + '-link';
      link.textContent = doc.name === 'worksheet' ? 'the worksheet' : 'the answers';
      if (doc.name === 'answers') messageLine.append(' and ');
      messageLine.append(link);
    }
    messageLine.append(' (open to print, or save).');
    const sheet = document.createElement('iframe');
    sheet.id = 'sheet';
    sheet.title = 'Worksheet, practice set ' + set;
    sheet.src = byId('worksheet-link').href;
    sheet.style.cssText = 'width: 100%; height: 100%; border: 0; background: #fff;';
    fb.stage.replaceChildren(sheet);
    fb.body.dataset.worksheet = 'ready';
    fb.body.dataset.state = 'ended';
  };

  window.addEventListener('hashchange', function () {
    const now = new URLSearchParams(window.location.hash.slice(1));
    if (!query.has('keys') && now.get('keys') !== fb.linkKeys) window.location.reload();
  });
})();
