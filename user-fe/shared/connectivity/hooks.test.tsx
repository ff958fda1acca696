// @vitest-environment jsdom
import { act, type ReactNode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { markOffline, markOnline } from "./connectivity";
import { useConnectivity, useOnReconnect } from "./hooks";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let roots: Root[] = [];

beforeEach(() => {
  vi.useFakeTimers();
  // Probes scheduled while offline find the server away; these tests drive the state by hand.
  vi.stubGlobal("fetch", vi.fn(async () => new Response(null, { status: 500 })));
});

afterEach(() => {
  act(() => roots.forEach((root) => root.unmount()));
  roots = [];
  markOnline();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

function render(node: ReactNode): Root {
  const root = createRoot(document.body.appendChild(document.createElement("div")));
  act(() => root.render(node));
  roots.push(root);
  return root;
}

function Reconnecting({ onReconnect }: { onReconnect?: () => void }) {
  useOnReconnect(onReconnect);
  return null;
}

function change(to: "online" | "offline"): void {
  act(() => (to === "online" ? markOnline() : markOffline()));
  act(() => vi.advanceTimersByTime(0));
}

test("useConnectivity re-renders with every change", () => {
  const states: string[] = [];
  function Badge() {
    const state = useConnectivity();
    states.push(state.online ? "online" : `offline:${state.reason}`);
    return null;
  }
  render(<Badge />);
  change("offline");
  change("online");
  expect(states).toEqual(["online", "offline:server", "online"]);
});

test("useOnReconnect runs once per return of the connection, never while it stays", () => {
  const callback = vi.fn();
  render(<Reconnecting onReconnect={callback} />);
  change("online");
  expect(callback).not.toHaveBeenCalled();
  change("offline");
  change("online");
  change("offline");
  change("online");
  expect(callback).toHaveBeenCalledTimes(2);
});

test("a component mounted while offline runs its callback when the connection returns", () => {
  change("offline");
  const callback = vi.fn();
  render(<Reconnecting onReconnect={callback} />);
  change("online");
  expect(callback).toHaveBeenCalledTimes(1);
});

test("the latest callback runs; none, or an unmount before the next tick, runs nothing", () => {
  const first = vi.fn();
  const second = vi.fn();
  const root = render(<Reconnecting onReconnect={first} />);
  act(() => root.render(<Reconnecting onReconnect={second} />));
  change("offline");
  change("online");
  expect(first).not.toHaveBeenCalled();
  expect(second).toHaveBeenCalledTimes(1);

  act(() => root.render(<Reconnecting />));
  change("offline");
  change("online");
  expect(second).toHaveBeenCalledTimes(1);

  act(() => root.render(<Reconnecting onReconnect={second} />));
  change("offline");
  act(() => markOnline());
  act(() => root.unmount());
  act(() => vi.advanceTimersByTime(0));
  roots = roots.filter((r) => r !== root);
  expect(second).toHaveBeenCalledTimes(1);
});
