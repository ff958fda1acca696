import { cn } from "@/shared/format";

export interface Choice<Value extends string> {
  value: Value;
  title: string;
  hint: string;
}

// Radio cards: one choice of a few, each with a line saying what it means.
export function ChoiceCards<Value extends string>({
  name,
  choices,
  value,
  onChange,
}: {
  name: string;
  choices: readonly Choice<Value>[];
  value: Value;
  onChange: (value: Value) => void;
}) {
  return (
    <div role="radiogroup" className={cn("grid gap-3", choices.length === 3 ? "sm:grid-cols-3" : "sm:grid-cols-2")}>
      {choices.map((choice) => (
        <label
          key={choice.value}
          className={cn(
            "flex cursor-pointer items-start gap-3 rounded-md border p-3",
            value === choice.value ? "border-primary bg-primary-soft text-primary-soft-fg" : "border-border hover:bg-surface-2",
          )}
        >
          <input type="radio" name={name} className="mt-1" checked={value === choice.value} onChange={() => onChange(choice.value)} />
          <span>
            <span className="block text-sm font-medium">{choice.title}</span>
            <span className="block text-xs text-muted-fg">{choice.hint}</span>
          </span>
        </label>
      ))}
    </div>
  );
}
