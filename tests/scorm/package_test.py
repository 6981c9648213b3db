"""--scorm: the package of a practice set for a learning platform, made by
the native program from a small site of the test's own (FAULTBLOCK_WEB_DIR):
the zip (the same bytes twice, unzip -t clean, every site file inside but the
service worker, an existing file replaced as the program's other outputs
replace theirs, its mode with theirs) and the
manifest of each version (well-formed, its namespaces and schema version, one
organization, one item, one resource that launches the launch page, every file
listed). Usage (CTest runs it): package_test.py NATIVE_PROGRAM"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

PROGRAM = ''

SITE = {
    'index.html': b'<!DOCTYPE html><title>faultblock</title>',
    'faultblock.wasm': b'\0asm\1\0\0\0' + bytes(range(256)) * 40,
    'faultblock.js': b'// the program\n',
    'lang.js': 'const t = "\u00dcbung";\n'.encode(),
    'sw.js': b'// the service worker\n',
    'help.de.html': b'<p>Hilfe</p>',
}

VERSIONS = {
    '1.2': {'cp': 'http://www.imsproject.org/xsd/imscp_rootv1p1p2', 'adlcp': 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
            'schemaversion': '1.2', 'scormtype': 'scormtype'},
    '2004': {'cp': 'http://www.imsglobal.org/xsd/imscp_v1p1', 'adlcp': 'http://www.adlnet.org/xsd/adlcp_v1p3',
             'schemaversion': '2004 4th Edition', 'scormtype': 'scormType'},
}


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix='faultblock-scorm-')
        cls.site = os.path.join(cls.dir, 'site')
        os.makedirs(cls.site)
        for name, data in SITE.items():
            with open(os.path.join(cls.site, name), 'wb') as f:
                f.write(data)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def make(self, *args, site=None, expect=0):
        env = dict(os.environ, FAULTBLOCK_WEB_DIR=site or self.site)
        done = subprocess.run([PROGRAM, *args], env=env, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, expect, done.stderr.decode())
        return done.stderr.decode()

    def test_manifest_and_files_of_each_version(self):
        for version, names in VERSIONS.items():
            with self.subTest(version=version):
                out = os.path.join(self.dir, 'v' + version)
                self.make('--scorm', '42', '--scorm-version', version, '--lang', 'de', '--mastery', '75',
                          '--output', out)
                path = os.path.join(out, 'faultblock-42-de.zip')
                with zipfile.ZipFile(path) as z:
                    entries = z.namelist()
                    manifest = z.read('imsmanifest.xml')
                    launch = z.read('launch.html').decode()
                    for name, data in SITE.items():
                        if name != 'sw.js':
                            self.assertEqual(z.read(name), data, name)
                self.assertNotIn('sw.js', entries)
                self.assertEqual(entries[0], 'imsmanifest.xml')
                lint = subprocess.run(['xmllint', '--noout', '-'], input=manifest, capture_output=True)
                self.assertEqual(lint.returncode, 0, lint.stderr.decode())

                root = ElementTree.fromstring(manifest)
                cp, adlcp = '{%s}' % names['cp'], '{%s}' % names['adlcp']
                self.assertEqual(root.tag, cp + 'manifest')
                self.assertEqual(root.find(cp + 'metadata/' + cp + 'schema').text, 'ADL SCORM')
                self.assertEqual(root.find(cp + 'metadata/' + cp + 'schemaversion').text, names['schemaversion'])
                organizations = root.find(cp + 'organizations')
                self.assertEqual(len(organizations), 1)
                organization = organizations[0]
                self.assertEqual(organizations.get('default'), organization.get('identifier'))
                items = organization.findall(cp + 'item')
                self.assertEqual(len(items), 1)
                self.assertEqual(items[0].find(cp + 'title').text, '\u00dcbung zu Verwerfungen, Satz 42')
                resources = root.findall(cp + 'resources/' + cp + 'resource')
                self.assertEqual(len(resources), 1)
                resource = resources[0]
                self.assertEqual(items[0].get('identifierref'), resource.get('identifier'))
                self.assertEqual(resource.get(adlcp + names['scormtype']), 'sco')
                self.assertEqual(resource.get('href'), 'launch.html')
                listed = [f.get('href') for f in resource.findall(cp + 'file')]
                self.assertEqual(sorted(listed), sorted(e for e in entries if e != 'imsmanifest.xml'))
                if version == '1.2':
                    self.assertEqual(items[0].find(adlcp + 'masteryscore').text, '75')
                else:
                    ss = '{http://www.imsglobal.org/xsd/imsss}'
                    objective = items[0].find(ss + 'sequencing/' + ss + 'objectives/' + ss + 'primaryObjective')
                    self.assertEqual(objective.get('satisfiedByMeasure'), 'true')
                    self.assertEqual(objective.find(ss + 'minNormalizedMeasure').text, '0.75')
                # The launch page opens the set in its language, version and mastery score.
                self.assertIn('href="index.html?practice=42&amp;lang=de&amp;scorm=%s&amp;mastery=75"' % version,
                              launch)
                self.assertIn('<html lang="de">', launch)

    def test_zip_is_reproducible_and_replaces_a_file_keeping_its_mode(self):
        out = os.path.join(self.dir, 'again')
        path = os.path.join(out, 'faultblock-7-en.zip')
        self.make('--scorm', '7', '--lang', 'en', '--output', out)
        with open(path, 'rb') as f:
            first = f.read()
        test = subprocess.run(['unzip', '-t', path], capture_output=True)
        self.assertEqual(test.returncode, 0, test.stdout.decode())
        # Some time later, over the first one, kept readable by its owner
        # alone: replaced as the program's other outputs replace a file, a
        # worksheet beside it made the same way.
        sheet = os.path.join(out, 'worksheet-7.html')
        self.make('--worksheet', '7', '--output', out)
        for made in (path, sheet):
            os.chmod(made, 0o600)
            os.utime(made, (1, 1))
        self.make('--scorm', '7', '--lang', 'en', '--output', out)
        self.make('--worksheet', '7', '--output', out)
        with open(path, 'rb') as f:
            self.assertEqual(f.read(), first, 'two runs made different bytes')
        self.assertGreater(os.stat(path).st_mtime, 1)
        self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), stat.S_IMODE(os.stat(sheet).st_mode))
        self.assertEqual(sorted(os.listdir(out)), ['answers-7.html', 'faultblock-7-en.zip', 'worksheet-7.html'],
                         'nothing else left behind')

    def test_without_a_site_nothing_is_written(self):
        out = os.path.join(self.dir, 'none')
        empty = os.path.join(self.dir, 'empty')
        os.makedirs(empty, exist_ok=True)
        error = self.make('--scorm', '42', '--output', out, site=empty, expect=1)
        self.assertEqual(error.count('\n'), 1, error)
        self.assertIn('FAULTBLOCK_WEB_DIR', error)
        self.assertFalse(os.path.exists(os.path.join(out, 'faultblock-42-en.zip')))


if __name__ == '__main__':
    PROGRAM = sys.argv.pop(1)
    unittest.main()
