import { getConfig } from "@testing-library/dom";

// Acts on an element the moment the page shows it: from the DOM's own notice of the change, before
// React has run the effects of the render that put it there. A person can be that quick, so a
// screen must already mean what it shows; `findBy…` followed by a click may come too late to tell.
// Gives up after the suite's limit for waits on the page.
export function actOnSight<T extends Element>(find: () => T | null, act: (element: T) => void): Promise<void> {
  return new Promise((done, fail) => {
    const shown = find();
    if (shown) {
      act(shown);
      return done();
    }
    const observer = new MutationObserver(() => {
      const element = find();
      if (!element) return;
      stop();
      act(element);
      done();
    });
    const limit = setTimeout(() => {
      stop();
      fail(new Error("the element never showed"));
    }, getConfig().asyncUtilTimeout);
    const stop = () => {
      observer.disconnect();
      clearTimeout(limit);
    };
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  });
}
