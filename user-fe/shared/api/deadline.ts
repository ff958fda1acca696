// A time limit on one request. A half-open connection (the shop's Wi-Fi dropped while the server
// was answering) never fails on its own: without a limit, whatever waits on the request waits
// for good. The limit covers the whole exchange, body included, and a caller's own abort signal
// keeps working beside it.

// Every call of the client, unless it asks for another limit.
export const REQUEST_TIME_LIMIT_MS = 30_000;
// A file sent or received (multipart uploads, downloads) may take longer over a slow link.
export const TRANSFER_TIME_LIMIT_MS = 120_000;

export class RequestTimeoutError extends Error {
  constructor(readonly limitMs: number) {
    super(`No answer within ${limitMs} ms`);
    this.name = "RequestTimeoutError";
  }
}

export class Deadline {
  private readonly controller = new AbortController();
  private readonly timer: ReturnType<typeof setTimeout>;
  private readonly onCallerAbort: () => void;
  private expired = false;

  constructor(
    readonly limitMs: number,
    private readonly callerSignal?: AbortSignal | null,
  ) {
    this.timer = setTimeout(() => {
      this.expired = true;
      this.controller.abort(new RequestTimeoutError(limitMs));
    }, limitMs);
    this.onCallerAbort = () => this.controller.abort(callerSignal?.reason);
    if (callerSignal?.aborted) this.onCallerAbort();
    else callerSignal?.addEventListener("abort", this.onCallerAbort, { once: true });
  }

  get signal(): AbortSignal {
    return this.controller.signal;
  }

  // True once the limit passed; the caller's abort is a different matter.
  get timedOut(): boolean {
    return this.expired && this.callerSignal?.aborted !== true;
  }

  get callerAborted(): boolean {
    return this.callerSignal?.aborted === true;
  }

  dispose(): void {
    clearTimeout(this.timer);
    this.callerSignal?.removeEventListener("abort", this.onCallerAbort);
  }
}

// Runs a request under a limit: `task` gets the signal to hand to fetch and must finish reading
// the body before it resolves.
export async function withDeadline<T>(limitMs: number, callerSignal: AbortSignal | null | undefined, task: (deadline: Deadline) => Promise<T>): Promise<T> {
  const deadline = new Deadline(limitMs, callerSignal);
  try {
    return await task(deadline);
  } finally {
    deadline.dispose();
  }
}
