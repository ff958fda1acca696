// A small W3C WebDriver client over fetch, enough to drive the shell through WebKitWebDriver.

import { scaled } from "./limits.mjs";
import { waitUntil } from "./wait.mjs";

export class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  // A script may run up to the protocol's usual 30 s, stretched like every other limit; the
  // requests' own limit lies beyond it, so a slow script reports as the page's, not as a lost driver.
  static async create(base, capabilities) {
    const timeouts = { script: SCRIPT_TIMEOUT_MS };
    const answer = await call(base, "POST", "/session", { capabilities: { alwaysMatch: { timeouts, ...capabilities } } });
    return new WebDriverSession(base, answer.sessionId);
  }

  request(method, path, body) {
    return call(this.base, method, `/session/${this.id}${path}`, body);
  }

  // Runs a synchronous script in the page and answers its return value.
  execute(script, ...args) {
    return this.request("POST", "/execute/sync", { script, args });
  }

  // Runs `body` (the text of an async function taking `args`) and answers what it resolves to.
  // A rejection comes back as { error } so tests can look at refused calls.
  async evaluate(body, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      (async (...args) => { ${body} })(...Array.from(arguments).slice(0, -1))
        .then((value) => done({ value }), (error) => done({ error: typeof error === "string" ? error : String(error && error.message || error) }));`;
    return this.request("POST", "/execute/async", { script, args });
  }

  // Runs `predicateBody` until it returns something truthy. A script that fails (the page is
  // between two loads) counts as not yet, and its error is what the failure reports, unless
  // `seen` says what to report instead (for a predicate that answers only true or false).
  waitFor(predicateBody, { timeoutMs = 20000, intervalMs = 100, seen } = {}) {
    let last;
    return waitUntil(
      `the page to answer: ${predicateBody}`,
      async () => {
        try {
          last = await this.execute(predicateBody);
        } catch (error) {
          last = error;
          return false;
        }
        return last;
      },
      { timeoutMs, intervalMs, seen: seen ?? (() => last) },
    );
  }

  async close() {
    try {
      await call(this.base, "DELETE", `/session/${this.id}`);
    } catch {
      // The browser may already be gone.
    }
  }
}

// A request the driver never answers (a page stuck in a script, a load that never ends) fails
// with its own name instead of running into the test's time-out.
const SCRIPT_TIMEOUT_MS = scaled(30_000);
const REQUEST_TIMEOUT_MS = scaled(60_000);

async function call(base, method, path, body) {
  let response;
  try {
    response = await fetch(base + path, {
      method,
      headers: body === undefined ? {} : { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(REQUEST_TIMEOUT_MS),
    });
  } catch (error) {
    if (error.name !== "TimeoutError") throw error;
    throw new Error(`${method} ${path}: no answer from the driver in ${REQUEST_TIMEOUT_MS / 1000} s${body === undefined ? "" : ` (sent ${JSON.stringify(body).slice(0, 300)})`}`);
  }
  const text = await response.text();
  let json;
  try {
    json = JSON.parse(text);
  } catch {
    throw new Error(`${method} ${path}: ${response.status} ${text}`);
  }
  if (!response.ok) {
    throw new Error(`${method} ${path}: ${response.status} ${JSON.stringify(json.value ?? json)}`);
  }
  return json.value ?? json;
}
