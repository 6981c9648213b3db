// What the page says in its live region (after page_keys.js and
// page_text.js): what the program hands it between two key waits, read
// together at the wait, in this order: practice's mark of the last answer,
// the keys' legend when it is new in the mode, the screen's lines, and the
// summaries of what the key changed ("Bedding off"). Summaries that come
// faster than a reader can listen are held, the latest of each topic, and
// said together once the region has been quiet for a moment; so are the
// lines that changed when a screen is drawn again for the same wait. The arrows
// and the Enter key's sign of the program's legends are said as words.
(function () {
  'use strict';
  const fb = window.faultblockPage;
  const live = fb.byId('live');
  const kQuiet = 700;  // ms the region stays as it is before summaries change it
  // Waits of a box over the mode's picture: a legend drawn under it is not
  // the box's to say.
  const kBoxWaits = { quit: true, endPractice: true, help: true, report: true, description: true, score: true };
  const tr = window.faultblockTranslate || function (text) { return text; };
  // The legends' signs, longest first, and the words said for them.
  const kSigns = [['\u2191\u2193\u2190\u2192', 'Arrow keys'], ['\u2191\u2193', 'Up and Down'],
                  ['\u2190\u2192', 'Left and Right'], ['<\u2500\u2518', 'Enter'], ['\u2191', 'Up'],
                  ['\u2193', 'Down'], ['\u2190', 'Left'], ['\u2192', 'Right']];

  let lines = [];          // the screen's lines since the last key wait
  let marks = [];          // practice's mark since the last key wait
  let legend = [];         // the legend's lines since the last key wait
  let legendName = '';
  let spokenLegend = '';   // the legend last said
  const held = new Map();   // topic: the latest summary of a key before the last wait, not yet said
  const fresh = new Map();  // topic: the summaries of the key just read
  let waitName = '';
  let screenWait = '';     // the wait of the lines last shown
  let screenLines = [];    // the lines last shown
  let quietSince = -Infinity;
  let briefTimer = 0;

  // A heading drawn with its letters spaced ("T Y P E S  O F") as its words.
  function unspaced(line) {
    if (!/^\S( \S)+(  \S( \S)*)*$/.test(line)) return line;
    return line.split('  ').map(function (word) { return word.split(' ').join(''); }).join(' ');
  }

  // The text as said: words for the signs, no box-drawing characters.
  function inWords(text) {
    for (const [sign, words] of kSigns) text = text.split(sign).join(tr(words));
    text = text.replace(/[\u2500-\u259F\u25A0-\u25FF]+/g, ' ');
    return text.split('\n').map(unspaced).join('\n');
  }
  fb.inWords = inWords;

  function speak(parts) {
    const text = inWords(parts.join('\n'));
    live.textContent = text;
    quietSince = performance.now();
    fb.post('said', { text: text });
  }

  function sayBriefs() {
    briefTimer = 0;
    if (held.size === 0) return;
    const parts = Array.from(held.values());
    held.clear();
    speak(parts);
  }

  function holdBriefs() {
    if (briefTimer) return;
    const wait = quietSince + kQuiet - performance.now();
    if (wait <= 0) sayBriefs();
    else briefTimer = setTimeout(sayBriefs, wait);
  }

  // A line the screen shows (channel "said").
  fb.say = function (line) {
    line = line.trim();
    if (line) lines.push(line);
  };

  // The other channels: "legend" (name:line), "mark", "brief" (topic:text).
  fb.heard = function (kind, text) {
    const colon = text.indexOf(':');
    if (kind === 'mark') {
      if (text.trim()) marks.push(text.trim());
    } else if (kind === 'legend') {
      legendName = text.slice(0, colon);
      legend.push(text.slice(colon + 1).trim());
      fb.padMode(legendName);
    } else if (colon > 0) {
      fresh.set(text.slice(0, colon), text.slice(colon + 1).trim());
    }
  };

  const padWait = fb.wait;
  fb.wait = function (name) {
    waitName = name;
    padWait(name);
  };

  // At every key wait: what came since the last one is said, and shown:
  // the mark, the summaries held from keys before, the screen's lines, a
  // legend new in the mode, and the summaries of this key.
  fb.heardAtWait = function () {
    // The screen drawn again for the same wait (a move in a make-it task):
    // only its lines that changed are new, said as a summary is.
    let said = lines;
    if (lines.length > 0 && waitName === screenWait) {
      const before = new Set(screenLines);
      said = lines.filter(function (line) { return !before.has(line); });
      if (said.length < lines.length && marks.length === 0 && said.length > 0) {
        fresh.set('screen', said.join('\n'));
        said = [];
      }
    }
    if (lines.length > 0) screenLines = lines;
    screenWait = waitName;
    const parts = marks.concat(Array.from(held.values()), said);
    const legendText = legend.join('\n');
    if (legendText && !kBoxWaits[waitName] && legendText !== spokenLegend) {
      parts.push(legendText);
      spokenLegend = legendText;
    }
    fb.showText(marks.concat(lines), marks.length, waitName);
    if (parts.length > held.size) {
      for (const brief of fresh.values()) parts.push(brief);
      held.clear();
      clearTimeout(briefTimer);
      briefTimer = 0;
      speak(parts);
    } else if (fresh.size > 0) {
      for (const [topic, brief] of fresh) { held.delete(topic); held.set(topic, brief); }
      holdBriefs();
    }
    fresh.clear();
    lines = [];
    marks = [];
    legend = [];
  };
})();
