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

// Node's files as the native program has them. A write opened without
// blocking stays so (a FIFO without a reader fails at once, and the program
// waits for one as it does natively, noticing signals); and a pipe, a FIFO
// or a device is written at its own position, not at an offset, which
// pipes refuse.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  const nodeFs = require('fs');
  const kNonBlocking = 0x800, kAccess = 3;  // the program's O_NONBLOCK and O_ACCMODE
  const flagsForNode = NODEFS.flagsForNode;
  NODEFS.flagsForNode = function (flags) {
    const mapped = flagsForNode(flags);
    return (flags & kNonBlocking) && (flags & kAccess) !== 0 ? mapped | nodeFs.constants.O_NONBLOCK : mapped;
  };
  const open = FS.open;
  FS.open = function () {
    const stream = open.apply(this, arguments);
    if (stream && stream.nfd !== undefined) {
      const info = nodeFs.fstatSync(stream.nfd);
      if (info.isFIFO() || info.isCharacterDevice() || info.isSocket()) stream.seekable = false;
    }
    return stream;
  };
});
