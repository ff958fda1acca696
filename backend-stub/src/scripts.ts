// What tests script on a running stub: delays, failures of the next requests, and a server that
// stops answering. Paths are under the API base and match by whole segments: "/auth" matches
// "/auth/refresh" but not "/authors"; "/" matches everything.

export function pathMatchesPrefix(path: string, prefix: string): boolean {
  const trimmed = prefix.length > 1 && prefix.endsWith("/") ? prefix.slice(0, -1) : prefix;
  if (trimmed === "/" || trimmed === "") return true;
  return path === trimmed || path.startsWith(trimmed + "/");
}

export interface FailureOptions {
  /** How many matching requests fail (default 1). */
  times?: number;
  /** Only requests of this method fail (default any). */
  method?: string;
}

interface ScriptedFailure {
  prefix: string;
  status: number;
  /** undefined: the default {"message"} for the status; null: no body; string: a text body. */
  body: unknown;
  method: string | undefined;
  remaining: number;
}

export interface FailureReply {
  status: number;
  body: unknown;
}

export class Scripts {
  private readonly delays = new Map<string, number>();
  private failures: ScriptedFailure[] = [];
  private readonly sleepers = new Set<() => void>();
  stopped = false;

  setDelay(prefix: string, ms: number): void {
    if (!Number.isFinite(ms) || ms < 0) throw new RangeError("delay must be a finite number >= 0");
    if (ms === 0) this.delays.delete(prefix);
    else this.delays.set(prefix, ms);
  }

  /** The delay of the longest matching prefix, 0 when none matches. */
  delayFor(path: string): number {
    let best: { length: number; ms: number } | undefined;
    for (const [prefix, ms] of this.delays) {
      if (pathMatchesPrefix(path, prefix) && (!best || prefix.length > best.length)) best = { length: prefix.length, ms };
    }
    return best?.ms ?? 0;
  }

  failNext(prefix: string, status: number, body: unknown, options: FailureOptions = {}): void {
    if (!Number.isInteger(status) || status < 100 || status > 599) throw new RangeError("status must be an HTTP status");
    const times = options.times ?? 1;
    if (!Number.isInteger(times) || times < 1) throw new RangeError("times must be a whole number >= 1");
    this.failures.push({ prefix, status, body, method: options.method?.toUpperCase(), remaining: times });
  }

  /** Consumes the first scripted failure that matches, oldest first. */
  takeFailure(method: string, path: string): FailureReply | undefined {
    const failure = this.failures.find(
      (candidate) => pathMatchesPrefix(path, candidate.prefix) && (candidate.method === undefined || candidate.method === method),
    );
    if (!failure) return undefined;
    failure.remaining -= 1;
    if (failure.remaining === 0) this.failures = this.failures.filter((candidate) => candidate !== failure);
    return { status: failure.status, body: failure.body };
  }

  /** Waits ms; resolves false when cancelled (the stub is closing). */
  sleep(ms: number): Promise<boolean> {
    return new Promise((resolve) => {
      const wake = (finished: boolean) => {
        clearTimeout(timer);
        this.sleepers.delete(cancel);
        resolve(finished);
      };
      const cancel = () => wake(false);
      const timer = setTimeout(() => wake(true), ms);
      this.sleepers.add(cancel);
    });
  }

  cancelSleeps(): void {
    for (const cancel of [...this.sleepers]) cancel();
  }

  clear(): void {
    this.delays.clear();
    this.failures = [];
    this.stopped = false;
  }
}
