import type { Page } from "playwright-core";

// Chromium's prioritised task scheduling, which TypeScript's DOM types do not list yet.
interface TaskScheduler {
  postTask(callback: () => void, options: { priority: "background" }): Promise<void>;
}

// A limit for a page that never stops queueing work, not a measure.
const IDLE_LIMIT_MS = 20_000;

// Waits until the page has run every task it had queued. React renders, commits and runs its
// effects in ordinary tasks, and a task of background priority runs only once no ordinary one is
// waiting. A test that moves a standing page clock waits for this first: the browser may run the
// test's next command ahead of the work a key left queued, and the clock would then move before
// the timer that work sets was there.
export async function waitForPageIdle(page: Page): Promise<void> {
  let limit: NodeJS.Timeout | undefined;
  const givenUp = new Promise<never>((_resolve, reject) => {
    limit = setTimeout(() => reject(new Error(`the page was still busy after ${IDLE_LIMIT_MS} ms`)), IDLE_LIMIT_MS);
  });
  const idle = page.evaluate(() => (globalThis as unknown as { scheduler: TaskScheduler }).scheduler.postTask(() => {}, { priority: "background" }));
  try {
    await Promise.race([idle, givenUp]);
  } finally {
    clearTimeout(limit);
  }
}
