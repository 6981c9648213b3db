// The screen's text as the page's own (after page_keys.js): the text boxes
// the program shows now (the report, the full description, a help page,
// practice's question and mark, the quit box) beside the picture, or below
// it on a phone, in the page's font; where no box is open, the scene in
// words. It follows every screen: a box's lines come before its key wait,
// and a wait of another kind with no lines means the box has closed.
(function () {
  'use strict';
  const fb = window.faultblockPage;
  const panel = fb.byId('text');
  const scene = fb.byId('scene');
  let shownWait = '';
  let showsScene = true;

  // A help page's lines as its paragraphs, which the panel wraps to its
  // width: a line goes on the one before unless that one ends a sentence,
  // either is a heading in capitals, or it sets words apart in columns;
  // the page's counter, last, stays a line of its own.
  const kOwnLine = function (line) { return /\S {2,}\S/.test(line) || (line === line.toUpperCase() && /\p{Lu}/u.test(line)); };
  function paragraphs(lines) {
    const out = [];
    lines.forEach(function (line, i) {
      const last = out.length - 1;
      if (last >= 0 && i < lines.length - 1 && !/[.:;!?]$/.test(out[last]) && !kOwnLine(line) &&
          !kOwnLine(lines[i - 1])) {
        out[last] += ' ' + line;
      } else {
        out.push(line);
      }
    });
    return out;
  }

  function fill(lines, marks) {
    panel.replaceChildren();
    lines.forEach(function (line, i) {
      const p = document.createElement('p');
      p.textContent = line;
      if (i < marks) p.className = 'mark';
      panel.appendChild(p);
    });
  }

  // lines: what the screen showed since the last key wait, the first
  // `marks` of them practice's mark; wait: the wait that follows.
  fb.showText = function (lines, marks, wait) {
    if (lines.length > 0) {
      showsScene = false;
      fill(wait === 'help' ? paragraphs(lines) : lines, marks);
      panel.dataset.shows = wait;
    } else if (wait !== shownWait && !showsScene) {
      showsScene = true;
      fill(scene.textContent ? [scene.textContent] : [], 0);
      panel.dataset.shows = 'scene';
    }
    shownWait = wait;
  };

  // The scene in words: for the hidden description and, with no box open, the panel.
  fb.describe = function (text) {
    scene.textContent = text;
    if (showsScene) {
      fill([text], 0);
      panel.dataset.shows = 'scene';
    }
  };
})();
