// Ends the standalone stub when whoever started it is gone, so a crashed test run or demo leaves
// no server behind. Three signs, any of which is enough: the parent process changed (we were
// re-parented), an explicitly named ancestor pid no longer exists, or stdin, when it is a pipe or
// socket from the parent, was closed. A stdin that is a terminal or /dev/null is not watched.

import { fstatSync } from "node:fs";

const POLL_MS = 500;

function processExists(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return (error as NodeJS.ErrnoException).code === "EPERM";
  }
}

function stdinIsParentPipe(): boolean {
  try {
    const stat = fstatSync(0);
    return stat.isFIFO() || stat.isSocket();
  } catch {
    return false;
  }
}

export function watchParent(onGone: (reason: string) => void, options: { parentPid?: number } = {}): void {
  let gone = false;
  const fire = (reason: string) => {
    if (gone) return;
    gone = true;
    clearInterval(timer);
    onGone(reason);
  };
  const initialParent = process.ppid;
  const timer = setInterval(() => {
    if (process.ppid !== initialParent) fire("parent process ended");
    else if (options.parentPid !== undefined && !processExists(options.parentPid)) fire(`process ${options.parentPid} ended`);
  }, POLL_MS);
  timer.unref();

  if (stdinIsParentPipe()) {
    process.stdin.on("end", () => fire("stdin closed"));
    process.stdin.on("error", () => fire("stdin closed"));
    process.stdin.resume();
  }
}
