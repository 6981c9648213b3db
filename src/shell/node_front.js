// The node program's front (node/faultblock.js). The program itself runs
// without handing control back to node, which takes signals only between
// tasks: it runs on a worker thread instead, and this thread, idle, takes
// SIGINT, SIGTERM and SIGHUP and notes them in shared memory, where the
// program looks for them as the native program looks at its signal handler's
// note. Before the program catches them and after it lets go, a signal ends
// the process as it would the native one. The program's exit code is the
// process's.
'use strict';

const path = require('path');
const { Worker } = require('worker_threads');

// [0] the signal noted, 0 for none; [1] 1 while the program catches signals.
const signals = new Int32Array(new SharedArrayBuffer(8));
const numbers = { SIGINT: 2, SIGTERM: 15, SIGHUP: 1 };

function onSignal(name) {
  if (Atomics.load(signals, 1) === 1) {
    Atomics.compareExchange(signals, 0, 0, numbers[name]);
    return;
  }
  for (const other of Object.keys(numbers)) process.removeAllListeners(other);
  process.kill(process.pid, name);
}
for (const name of Object.keys(numbers)) process.on(name, onSignal);

const program = new Worker(path.join(__dirname, 'faultblock_program.js'), {
  argv: process.argv.slice(2),
  workerData: signals,
});
program.on('error', (error) => {
  process.stderr.write('faultblock: ' + error.message + '\n');
  process.exitCode = 1;
});
program.on('exit', (code) => process.exit(process.exitCode || code));
