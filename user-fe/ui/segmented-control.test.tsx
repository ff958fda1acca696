// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { InfoTip, tipPlacement } from "./info-tip";
import { SegmentedControl, type SegmentedOption } from "./segmented-control";

afterEach(cleanup);

const OPTIONS: SegmentedOption<string>[] = [
  { value: "a", label: "A" },
  { value: "b", label: "B", disabled: true },
  { value: "c", label: "C" },
];

function Controlled({ options, start, onChange }: { options: SegmentedOption<string>[]; start: string; onChange: (value: string) => void }) {
  const [value, setValue] = useState(start);
  return <SegmentedControl label="Modo" value={value} options={options} onChange={(next) => (onChange(next), setValue(next))} />;
}

const tabStops = () => screen.getAllByRole("radio").filter((radio) => radio.tabIndex === 0).map((radio) => radio.textContent);

describe("SegmentedControl", () => {
  it.each<[string, string, string, string[], string]>([
    ["ArrowRight skips a disabled option", "a", "ArrowRight", ["c"], "C"],
    ["ArrowRight wraps at the end", "c", "ArrowRight", ["a"], "A"],
    ["ArrowUp goes back, skipping and wrapping", "a", "ArrowUp", ["c"], "C"],
  ])("%s", (_name, start, key, changes, focused) => {
    const onChange = vi.fn();
    render(<Controlled options={OPTIONS} start={start} onChange={onChange} />);
    fireEvent.keyDown(screen.getByRole("radio", { checked: true }), { key });
    expect(onChange.mock.calls.map((call) => call[0])).toEqual(changes);
    expect(document.activeElement?.textContent).toBe(focused);
    expect(screen.getByRole("radio", { checked: true }).textContent).toBe(focused);
  });

  it("with every option disabled the keys do nothing; a value matching none puts the first enabled in the tab order", () => {
    const onChange = vi.fn();
    render(<SegmentedControl label="Modo" value="x" options={OPTIONS.map((option) => ({ ...option, disabled: true }))} onChange={onChange} />);
    fireEvent.keyDown(screen.getAllByRole("radio")[0]!, { key: "ArrowRight" });
    fireEvent.click(screen.getAllByRole("radio")[0]!);
    expect(onChange).not.toHaveBeenCalled();
    cleanup();
    render(<SegmentedControl label="Modo" value="x" options={[{ ...OPTIONS[0]!, disabled: true }, ...OPTIONS.slice(1)]} onChange={onChange} />);
    expect(tabStops()).toEqual(["C"]);
    expect(screen.getByRole("radiogroup", { name: "Modo" })).toBeTruthy();
  });
});

describe("InfoTip", () => {
  it.each<[string, number, number, "left" | "right", { width: number; left: number }]>([
    ["under the button, left aligned", 100, 1024, "left", { width: 256, left: 100 }],
    ["right aligned ends near the button", 600, 1024, "right", { width: 256, left: 364 }],
    ["near the right edge keeps 16 px", 1000, 1024, "left", { width: 256, left: 752 }],
    ["a narrow window", 10, 200, "right", { width: 168, left: 16 }],
  ])("placement: %s", (_name, buttonLeft, windowWidth, align, placed) => {
    expect(tipPlacement(buttonLeft, windowWidth, align)).toEqual(placed);
  });

  it("Escape closes the tip without reaching the dialog around it", () => {
    const dialogEscape = vi.fn();
    render(
      <div onKeyDown={(event) => event.key === "Escape" && dialogEscape()}>
        <InfoTip>Ajuda</InfoTip>
      </div>,
    );
    fireEvent.click(screen.getByRole("button", { name: "O que é isto?" }));
    expect(screen.getByRole("tooltip").textContent).toBe("Ajuda");
    fireEvent.keyDown(screen.getByRole("button"), { key: "Escape" });
    expect(screen.queryByRole("tooltip")).toBeNull();
    expect(dialogEscape).not.toHaveBeenCalled();
  });
});
