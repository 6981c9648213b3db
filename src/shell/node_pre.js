// The node program's half of the signal note shared with its front
// (node_front.js); none when the program runs on node's main thread.
Module['hostSignals'] = (function () {
  try {
    const threads = require('worker_threads');
    return threads.isMainThread ? null : threads.workerData;
  } catch (e) {
    return null;
  }
})();
