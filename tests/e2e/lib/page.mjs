// Driving the real page by script through a WebDriver session: finding, clicking and typing the
// way a person does, without relying on selectors the interface does not promise.

// Answers { find, click, type, choose, signIn } bound to one session.
export function pageDriver(session) {
  let marks = 0;

  // Finds the first element that matches and is enabled (and, with `text`, shows it), marks it
  // and answers its WebDriver id, looked up by the mark, which every driver resolves.
  async function find(selector, text = null, { exact = false, timeoutMs = 20000, attempt = 0 } = {}) {
    const mark = String(++marks);
    await session.waitFor(
      `const found = [...document.querySelectorAll(${JSON.stringify(selector)})].find((e) => {
         const t = e.textContent.trim();
         const wanted = ${JSON.stringify(text)};
         return !e.disabled && (wanted === null || (${exact} ? t === wanted : t.includes(wanted)));
       });
       if (!found) return false;
       found.setAttribute("data-e2e-mark", ${JSON.stringify(mark)});
       return true;`,
      { timeoutMs },
    );
    try {
      const ref = await session.request("POST", "/element", { using: "css selector", value: `[data-e2e-mark="${mark}"]` });
      return Object.values(ref)[0];
    } catch (error) {
      // React replaced the node between the mark and the look-up (a page still hydrating).
      if (attempt >= 20) throw error;
      return find(selector, text, { exact, timeoutMs, attempt: attempt + 1 });
    }
  }

  async function click(selector, text, options) {
    const id = await find(selector, text, options);
    await session.request("POST", `/element/${id}/click`, {});
  }

  async function type(selector, text) {
    const id = await find(selector);
    await session.request("POST", `/element/${id}/clear`, {});
    await session.request("POST", `/element/${id}/value`, { text });
  }

  // A <select> of the page takes its value the way React notices it.
  async function choose(selector, value) {
    await find(selector);
    await session.execute(
      `const select = document.querySelector(arguments[0]);
       Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, "value").set.call(select, arguments[1]);
       select.dispatchEvent(new Event("change", { bubbles: true }));`,
      selector,
      value,
    );
  }

  // Fills the sign-in form of the current page and sends it; waits for nothing.
  async function signIn(email, password = "senha123") {
    await type("#login-email", email);
    await type("#login-password", password);
    await click("button[type=submit]");
  }

  return { find, click, type, choose, signIn };
}
