// Work over a large list that the page's main thread must not do in one piece: a cashier's click
// has to be answered while it runs. The work yields to the event loop once it has held the thread
// for a slice.

const SLICE_MS = 8;
// How many steps between two looks at the clock: reading it costs more than a step.
const STEPS_PER_LOOK = 512;

interface SliceClock {
  /** Resolves at once inside a slice; after one, once the event loop has taken its turn. */
  step(): Promise<void> | null;
}

function sliceClock(): SliceClock {
  let sliceStart = performance.now();
  let steps = 0;
  return {
    step() {
      steps += 1;
      if (steps % STEPS_PER_LOOK !== 0 || performance.now() - sliceStart < SLICE_MS) return null;
      return nextTask().then(() => {
        sliceStart = performance.now();
      });
    },
  };
}

// A task of its own, so input and rendering come in before it, which a resolved promise would not
// let do. A message's task, not a timer's: a timer set from a timer waits at least 4 ms.
function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

/**
 * The runs, each sorted by `compare`, merged into one sorted list, equal to a stable sort of their
 * concatenation: on a tie the element of the earlier run comes first.
 */
export async function mergeSortedRuns<T>(runs: readonly (readonly T[])[], compare: (a: T, b: T) => number): Promise<T[]> {
  const clock = sliceClock();
  let level = runs.filter((run) => run.length > 0);
  if (level.length === 0) return [];
  while (level.length > 1) {
    const next: (readonly T[])[] = [];
    for (let k = 0; k < level.length; k += 2) next.push(k + 1 < level.length ? await mergeTwo(level[k]!, level[k + 1]!, compare, clock) : level[k]!);
    level = next;
  }
  return [...level[0]!];
}

async function mergeTwo<T>(first: readonly T[], second: readonly T[], compare: (a: T, b: T) => number, clock: SliceClock): Promise<T[]> {
  const merged = new Array<T>(first.length + second.length);
  let i = 0;
  let j = 0;
  let k = 0;
  while (i < first.length && j < second.length) {
    merged[k++] = compare(second[j]!, first[i]!) < 0 ? second[j++]! : first[i++]!;
    const pause = clock.step();
    if (pause) await pause;
  }
  while (i < first.length) merged[k++] = first[i++]!;
  while (j < second.length) merged[k++] = second[j++]!;
  return merged;
}
