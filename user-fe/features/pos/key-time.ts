// When a change in a text box was typed. The browser stamps each key as it arrives; on a busy
// computer the change reaches the page's handler several milliseconds later, and a typing pause
// counted from the handler would wait that much longer than the cashier did. A stamp that cannot
// belong to this change (none, from another clock, or older than the pause itself) gives way to
// the handler's own time.
export function typedAtFor(keyStamp: number | null, now: number, pauseMs: number): number {
  if (keyStamp === null || !Number.isFinite(keyStamp) || keyStamp > now || now - keyStamp >= pauseMs) return now;
  return keyStamp;
}
