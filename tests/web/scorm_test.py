"""The package for a learning platform, taken in a real platform runtime:
npm's scorm-again (the runtime platforms embed, SCORM 1.2 and 2004), in a
host page that frames the unpacked package of set 42, in headless Chromium.
Set 42 is taken with real key presses all right, all wrong, ended early,
and left after three tasks and taken up again after a reload; every value
the package set is read back from the runtime (status, score, interactions
with their responses, suspend data) and checked against the native
program's trace of the same keys. Without a runtime the page says that no
score is recorded; a value the runtime refuses is shown with its error.
Usage (CTest runs it): scorm_test.py NATIVE_PROGRAM HELP_FILE WEB_BUILD_DIR RUNTIME_DIR
(FAULTBLOCK_SCORM_SHOTS=DIR keeps screenshots of the framed package there.)"""

import base64
import json
import os
import shutil
import subprocess
import sys
import time
import unittest
import zipfile

import webtest

# Set 42's tasks, one answer each (the practice page test's ALL_RIGHT, task by task).
RIGHT = ['1 2 2', '- Right*14 Up*10 Enter', '1 1 2', 'Left*16 Down*11 Enter', '2 2 2', 'Up*14 Enter', '2 1 2',
         'Left*19 Down*38 Enter', '2 2 2', 'Right*39 Down*16 Enter']
WRONG = ['2 1 1', 'Enter', '2 2 1', 'Right*5 Enter', '1 1 1', 'Down*6 Enter', '1 2 1', 'Left*4 Enter', '1 1 1',
         'Enter']


def keys_of(tasks, first=True):
    """The key script that answers these tasks, each mark passed with x."""
    return ('x ' if first else '') + ' '.join(t + ' x' for t in tasks)


ALL_RIGHT = keys_of(RIGHT)
ALL_WRONG = keys_of(WRONG)
EARLY = keys_of(RIGHT[:3]) + ' Esc Y'
LEFT_AFTER_THREE = keys_of(RIGHT[:3])
TAKEN_UP = 'x - ' + ' '.join(t + ' x' for t in RIGHT[3:])  # the step of 1 is set again

HOST = '''<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>a learning platform</title>
<script src="runtime/scorm-again.js"></script></head>
<body>
<iframe id="sco" width="980" height="780" title="the activity"></iframe>
<script>
const version = new URLSearchParams(location.search).get('v');
window.launch = function (saved, refuse) {
  const settings = {autocommit: false, lmsCommitUrl: false, logLevel: 5};
  const api = version === '1.2' ? new Scorm12API(settings) : new Scorm2004API(settings);
  if (saved) api.loadFromJSON(saved, '');
  if (refuse) {
    // A value this runtime refuses, with its own error.
    const name = version === '1.2' ? 'LMSSetValue' : 'SetValue', set = api[name].bind(api);
    api[name] = function (element, value) { return set(element, element === refuse ? 'refused-value' : value); };
  }
  delete window.API;
  delete window.API_1484_11;
  window[version === '1.2' ? 'API' : 'API_1484_11'] = api;
  document.getElementById('sco').src = 'p' + version.replace('.', '') + '/launch.html';
};
window.posted = [];
window.addEventListener('message', function (e) {
  if (e.data && e.data.type === 'faultblock-practice') window.posted.push(e.data);
});
window.leave = function () { document.getElementById('sco').src = 'about:blank'; };
window.records = function () {
  const api = window.API || window.API_1484_11;
  return JSON.parse(JSON.stringify(api.renderCMIToJSONObject()));
};
</script>
</body></html>
'''

FRAME = 'document.getElementById("sco").contentWindow'
GEOMETRIC = ['none', 'dip-slip', 'strike-slip', 'diagonal-slip']


def class_name(classes):
    """A movement's class as the package names it, from the trace's codes."""
    name = GEOMETRIC[classes['geometric']]
    if classes['geometric'] in (1, 3):
        name += '-normal' if classes['genetic'] == 1 else '-reverse'
    if classes['strikeSense']:
        name += '-' + classes['strikeSense']
    return name


def expected_interactions(trace):
    """The interactions a run's task records give: id, type, response, the
    right response (a made class or rake's), and whether it was right (a
    name-it answer's only when its task was all right or all wrong)."""
    out = []
    for record in trace:
        task = record.get('practice')
        if not task or 'task' not in task or task.get('answered') is False:
            continue
        n = task['task']
        if task['kind'] == 'name':
            for question, answer in zip(task['asked'], task['answers']):
                out.append({'id': 'task-%d-%s' % (n, question), 'type': 'choice', 'response': str(answer),
                            'correct': str(answer) if task['right'] else None,
                            'right': True if task['right'] else None})
        else:
            asked, made = task['asked'], task['answers']
            out.append({'id': 'task-%d-kind' % n, 'type': 'choice', 'response': class_name(made),
                        'correct': class_name(asked), 'right': class_name(made) == class_name(asked)})
            if asked['rake'] is not None:
                out.append({'id': 'task-%d-rake' % n, 'type': 'numeric', 'response': str(made['rake']),
                            'correct': asked['rake'], 'right': task['right']})
    return out


def resume_tokens(trace):
    """The answers of the trace's tasks as the package keeps them in suspend_data."""
    tokens = []
    for record in trace:
        task = record.get('practice')
        if task and 'task' in task:
            if task['kind'] == 'name':
                tokens.append(''.join(str(a) for a in task['answers']))
            else:
                tokens.append('%d,%d' % (task['strikeSlip'], task['dipSlip']))
    return tokens


class ScormRuntime(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = webtest.scratch_dir('scorm')
        cls.root = os.path.join(cls.dir, 'served')
        os.makedirs(os.path.join(cls.root, 'runtime'))
        shutil.copy(RUNTIME, os.path.join(cls.root, 'runtime', 'scorm-again.js'))
        with open(os.path.join(cls.root, 'host.html'), 'w') as f:
            f.write(HOST)
        for version in ('1.2', '2004'):
            out = os.path.join(cls.dir, 'zip' + version)
            done = subprocess.run([webtest.Paths.native, '--scorm', '42', '--scorm-version', version, '--lang', 'en',
                                   '--output', out],
                                  env=dict(os.environ, FAULTBLOCK_WEB_DIR=os.path.join(webtest.Paths.web, 'site')),
                                  capture_output=True, timeout=60)
            if done.returncode != 0:
                raise RuntimeError('--scorm failed: ' + done.stderr.decode())
            with zipfile.ZipFile(os.path.join(out, 'faultblock-42-en.zip')) as z:
                z.extractall(os.path.join(cls.root, 'p' + version.replace('.', '')))
        cls.server = webtest.serve(cls.root)
        cls.base = cls.server.__enter__()
        cls.browser = webtest.Chromium(timeout=60)
        cls.browser.set_metrics(1000, 800)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.dir, ignore_errors=True)

    def native_trace(self, keys, *more):
        """The trace of the native program taking set 42 with these keys."""
        run = os.path.join(self.dir, 'native-%d' % time.monotonic_ns())
        os.makedirs(run)
        shutil.copy(os.path.join(self.dir, 'tectoblk.hlp'), run)
        code, errors = webtest.run_program(webtest.native_command() + ['--practice', '42', *more], run, keys + ' x')
        self.assertEqual(code, 0, errors)
        with open(os.path.join(run, 'trace.jsonl')) as f:
            return [json.loads(line) for line in f if line.strip()]

    def poll(self, expression, what, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.browser.evaluate(expression)
            except webtest.ProtocolError:  # a frame being replaced has no document to ask yet
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                self.fail('the page did not reach ' + what)
            time.sleep(0.02)

    def frame_data(self, name):
        return self.browser.evaluate('(() => { try { return %s.document.body.dataset.%s || null; }'
                                     ' catch (e) { return null; } })()' % (FRAME, name))

    def launch(self, version, saved=None, refuse=None):
        if saved is None:  # a new learner's first launch; else the same platform launches it again
            self.browser.navigate(self.base + 'host.html?v=' + version)
        self.browser.evaluate('window.launch(%s, %s)' % (json.dumps(saved), json.dumps(refuse)))
        self.poll('(() => { try { const d = %s.document.body.dataset; return d.state === "waiting" && d.scorm; }'
                  ' catch (e) { return null; } })()' % FRAME, 'the framed practice waiting for a key')

    def take(self, keys):
        self.browser.click('#screen', frame=FRAME)
        for key in webtest.script_keys(keys):
            self.browser.press(key)

    def shot(self, name):
        shots = os.environ.get('FAULTBLOCK_SCORM_SHOTS')
        if shots:
            os.makedirs(shots, exist_ok=True)
            with open(os.path.join(shots, name + '.png'), 'wb') as f:
                f.write(base64.b64decode(self.browser.screenshot()))

    def records(self):
        return self.browser.evaluate('window.records()')['cmi']

    def check_interactions(self, version, cmi, expected):
        got = cmi['interactions']
        self.assertEqual(len(got), len(expected))
        for i, want in enumerate(expected):
            have = got[str(i)]
            with self.subTest(interaction=want['id']):
                self.assertEqual(have['id'], want['id'])
                # 1.2 takes single characters as a choice's response: a class's name is a fill-in there.
                fill_in = version == '1.2' and want['type'] == 'choice' and len(want['response']) > 1
                self.assertEqual(have['type'], 'fill-in' if fill_in else want['type'])
                self.assertEqual(have['student_response' if version == '1.2' else 'learner_response'],
                                 want['response'])
                pattern = have['correct_responses']['0']['pattern']
                if want['type'] == 'numeric':
                    r = want['correct']
                    self.assertEqual(pattern, str(r) if version == '1.2' else '%d[:]%d' % (r - 5, r + 5))
                elif want['correct'] is not None:
                    self.assertEqual(pattern, want['correct'])
                if want['right'] is not None:
                    right = 'correct' if want['right'] else 'wrong' if version == '1.2' else 'incorrect'
                    self.assertEqual(have['result'], right)
                self.assertTrue(have['latency'])

    def check_score(self, version, cmi, right, status):
        score = cmi['core']['score'] if version == '1.2' else cmi['score']
        self.assertEqual((float(score['raw']), float(score['min']), float(score['max'])), (right, 0, 10))
        if version == '1.2':
            self.assertEqual(cmi['core']['lesson_status'], status)
        else:
            self.assertAlmostEqual(float(score['scaled']), right / 10)
            completion, success = {'passed': ('completed', 'passed'), 'failed': ('completed', 'failed'),
                                   'incomplete': ('incomplete', 'unknown')}[status]
            self.assertEqual((cmi['completion_status'], cmi['success_status']), (completion, success))
        session = cmi['core']['session_time'] if version == '1.2' else cmi['session_time']
        self.assertTrue(session)

    @staticmethod
    def exit_of(version, cmi):
        return cmi['core']['exit'] if version == '1.2' else cmi['exit']

    def test_a_whole_set_right_or_wrong(self):
        for version in ('1.2', '2004'):
            for keys, right, status in ((ALL_RIGHT, 10, 'passed'), (ALL_WRONG, 0, 'failed')):
                with self.subTest(version=version, right=right):
                    trace = self.native_trace(keys)
                    end = [r['practice'] for r in trace if 'practice' in r and 'score' in r['practice']]
                    self.assertEqual((end[0]['score'], end[0]['of']), (right, 10))
                    self.launch(version)
                    if right == 10:
                        self.shot('framed-' + version)
                    self.take(keys)
                    self.assertEqual(self.poll('(() => { const d = %s.document.body.dataset;'
                                               ' return d.scorm === "running" ? null : d.scorm; })()' % FRAME,
                                               'the session ended'), 'finished')
                    if right == 10:
                        self.shot('score-' + version)
                    cmi = self.records()
                    self.check_score(version, cmi, right, status)
                    self.check_interactions(version, cmi, expected_interactions(trace))
                    self.assertEqual(cmi['suspend_data'], '')
                    self.assertEqual(self.exit_of(version, cmi), '' if version == '1.2' else 'normal')
                    # Beside the runtime's records, the score message to the page that frames it.
                    posted = self.poll('window.posted.length && window.posted', 'the posted score')
                    self.assertEqual([(m['set'], m['score'], m['of']) for m in posted], [(42, right, 10)])
                    self.assertIn('sent to the learning platform',
                                  self.browser.evaluate(FRAME + '.document.getElementById("message").textContent'))

    def test_ended_early_and_taken_up_after_a_reload(self):
        for version in ('1.2', '2004'):
            with self.subTest(version=version, how='ended early'):
                trace = self.native_trace(EARLY)
                self.launch(version)
                self.take(EARLY)
                self.poll('%s.document.body.dataset.scorm === "finished"' % FRAME, 'the session ended')
                cmi = self.records()
                self.check_score(version, cmi, 3, 'incomplete')
                self.check_interactions(version, cmi, expected_interactions(trace))
                self.assertEqual(json.loads(cmi['suspend_data']),
                                 {'set': 42, 'answers': resume_tokens(trace), 'right': 3})
                self.assertEqual(self.exit_of(version, cmi), 'suspend')

            with self.subTest(version=version, how='left and taken up'):
                first = self.native_trace(LEFT_AFTER_THREE)
                tokens = resume_tokens(first)
                self.launch(version)
                self.take(LEFT_AFTER_THREE)
                # Committed after every task: the three are kept before the page is left.
                self.poll('(() => { const s = window.records().cmi.suspend_data;'
                          ' return s && JSON.parse(s).answers.length === 3; })()', 'three tasks kept')
                self.browser.evaluate('window.leave()')
                saved = self.records()
                self.assertEqual(self.exit_of(version, saved), 'suspend')
                self.check_score(version, saved, 3, 'incomplete')
                self.assertEqual(json.loads(saved['suspend_data']), {'set': 42, 'answers': tokens, 'right': 3})

                # Launched again with what the platform kept: the set goes on at task 4.
                second = self.native_trace(TAKEN_UP, '--resume', ';'.join(tokens))
                self.launch(version, saved=saved)
                self.shot('taken-up-' + version)
                self.take(TAKEN_UP)
                self.poll('%s.document.body.dataset.scorm === "finished"' % FRAME, 'the session ended')
                cmi = self.records()
                self.check_score(version, cmi, 10, 'passed')
                self.check_interactions(version, cmi, expected_interactions(first) + expected_interactions(second))
                self.assertEqual(cmi['suspend_data'], '')

    def test_without_a_runtime_and_with_a_refusal(self):
        self.browser.navigate(self.base + 'p12/launch.html')
        self.poll('document.body.dataset.scorm === "none" && document.body.dataset.state === "waiting"',
                  'the package running without a runtime')
        self.assertEqual(self.browser.text('#message'),
                         'No learning platform was found: the practice runs, but no score is recorded.')
        self.shot('no-runtime')
        self.launch('1.2', refuse='cmi.core.lesson_status')
        self.assertEqual(self.frame_data('scorm'), 'failed')
        message = self.browser.evaluate(FRAME + '.document.getElementById("message").textContent')
        self.shot('refused')
        self.assertRegex(message, r'^The learning platform refused cmi\.core\.lesson_status: error [1-9][0-9]* \(.+\)\.$')


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web, runtime_dir = sys.argv[1:5]
    del sys.argv[1:5]
    RUNTIME = os.path.join(runtime_dir, 'node_modules', 'scorm-again', 'dist', 'scorm-again.js')
    webtest.skip_unless_built(os.path.join(webtest.Paths.web, 'site', 'page_scorm.js'))
    webtest.skip_unless_built(RUNTIME)
    unittest.main()
